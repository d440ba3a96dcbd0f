/*
 * Checks the tuning values of ConfigParams in two ways. The plain tests build an object directly
 * and read its built-in defaults, so they need neither engine nor files. The fixture tests go
 * through ConfigParams::Instance(), which loads from the folder given to Resources, and they watch
 * the log for errors. Because the instance and the type registry are global, the fixture registers
 * the config types and clears the instance before each test, then clears it again afterwards.
 */
#include "game/config/ConfigParams.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "game/config/ConfigTypes.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

class ConfigParamsTest : public testing_support::EngineTest {
protected:
    ConfigParamsTest() {
        RegisterConfigTypes(engine::TypeRegistry::Global());
        // Without this, an instance set by an earlier test in the same process could be handed
        // back, and the test's own root folder would not matter.
        ConfigParams::SetInstance(nullptr);
    }
    ~ConfigParamsTest() override { ConfigParams::SetInstance(nullptr); }
};

TEST(ConfigParamsDefaultsTest, AFreshAssetStartsContainersAfterOneSecondAndTheCarouselAfterHalf) {
    const ConfigParams fresh;
    EXPECT_FLOAT_EQ(fresh.delayContainers, 1.0f);
    EXPECT_FLOAT_EQ(fresh.delayItems, 0.5f);
}

TEST(ConfigParamsDefaultsTest, EveryGroupHoldsItsDefaults) {
    const ConfigParams fresh;
    EXPECT_FLOAT_EQ(fresh.economy.baseEarnings, 100.0f);
    EXPECT_FLOAT_EQ(fresh.economy.earningsModifier, 50.0f);
    // Tiers, lid curves and fill timers start empty, so finding them filled in the shipped asset
    // shows that the values came from the file.
    EXPECT_TRUE(fresh.levelCompleteSettings.tiers.empty());
    EXPECT_FLOAT_EQ(fresh.brushingSettings.movementSpeed, 500.0f);
    EXPECT_FLOAT_EQ(fresh.brushingSettings.lerpSpeed, 25.0f);
    EXPECT_FLOAT_EQ(fresh.brushingSettings.rotSpeed, 10.0f);
    EXPECT_EQ(fresh.pouring.controlType, PourerControls::Coffee);
    EXPECT_FLOAT_EQ(fresh.pouring.lerpBackSpeed, 2.0f);
    EXPECT_FLOAT_EQ(fresh.pouring.rotateTime, 1.0f);
    EXPECT_FLOAT_EQ(fresh.pouring.movementSpeed, 20.0f);
    EXPECT_FLOAT_EQ(fresh.pouring.dampTime, 0.15f);
    EXPECT_FLOAT_EQ(fresh.scrolling.scrollSpeed, 1.5f);
    EXPECT_FLOAT_EQ(fresh.scrolling.magnitudeMultiplier, 0.7f);
    EXPECT_TRUE(fresh.lidFlipOnCurve.keys().empty());
    EXPECT_TRUE(fresh.lidFlipOffCurve.keys().empty());
    EXPECT_FLOAT_EQ(fresh.pourerShakeyAmplitude, 0.5f);
    EXPECT_FLOAT_EQ(fresh.pourerShakeySpeed, 1.0f);
    EXPECT_FLOAT_EQ(fresh.pourerShakeyPercent, 0.5f);
    EXPECT_TRUE(fresh.containerFillTimer.empty());
}

TEST_F(ConfigParamsTest, TheShippedAssetLoadsWithTiersCurvesAndFillTimers) {
    engine::Resources::SetRootFolder(engine::LocateResourceRoot());
    // The capture has to be open before Instance() runs, since the load happens inside that call.
    engine::ScopedLogCapture log;
    const std::shared_ptr<ConfigParams> config = ConfigParams::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(config->levelCompleteSettings.tiers, (std::vector<float>{0.5f, 0.75f, 0.95f}));
    EXPECT_FALSE(config->containerFillTimer.empty());
    EXPECT_FLOAT_EQ(config->lidFlipOffCurve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(config->lidFlipOffCurve.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(config->lidFlipOnCurve.Evaluate(1.0f), 1.0f);
    // This value and the two delays equal the built-in defaults, so they hold whether the asset
    // spells them out or leaves them alone.
    EXPECT_EQ(config->pouring.controlType, PourerControls::Coffee);
    EXPECT_FLOAT_EQ(config->delayContainers, 1.0f);
    EXPECT_FLOAT_EQ(config->delayItems, 0.5f);
}

TEST_F(ConfigParamsTest, AMissingAssetLeavesNoInstanceAndSaysWhereItLooked) {
    testing_support::TempFolder empty;
    // The folder exists but holds nothing, so the lookup fails on the asset itself and not on a
    // bad root.
    engine::Resources::SetRootFolder(empty.Path());
    engine::ScopedLogCapture log;
    EXPECT_EQ(ConfigParams::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Configs/ConfigParams'"));
}

}  // namespace
