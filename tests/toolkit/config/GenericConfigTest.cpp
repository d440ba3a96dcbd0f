/*
 * Checks a config asset that is loaded on first use and then kept in a static instance. Each test
 * writes JSON assets into its own temporary folder, which serves as the resource root, and reads
 * them back through the instance.
 */
#include "toolkit/config/GenericConfig.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

class TuningProbe : public QvGameplay::GenericConfig<TuningProbe> {
    ENGINE_DATA_ASSET(TuningProbe, "Probes.TuningProbe")
public:
    float speed = 1.0f;
    static void Reflect(engine::TypeBuilder<TuningProbe>& t) {
        t.Field("speed", &TuningProbe::speed);
    }
};

class GenericConfigTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::TypeRegistry::Global().Register<TuningProbe>();
        engine::Resources::SetRootFolder(m_folder.Path());
        // The instance is static and outlives a test, so it is dropped here and again in TearDown;
        // otherwise a value loaded by one test would answer in the next.
        TuningProbe::SetInstance(nullptr);
    }
    void TearDown() override {
        TuningProbe::SetInstance(nullptr);
        EngineTest::TearDown();
    }
    // Takes a resource path without its extension and creates the folders it needs. The unnamed
    // stream closes at the end of its statement, so the text is on disk before a load.
    void WriteAsset(const std::string& path, float speed) {
        const std::filesystem::path file = m_folder / (path + ".asset.json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"type": "Probes.TuningProbe", "speed": )" << speed << "}";
    }

    testing_support::TempFolder m_folder;
};

TEST_F(GenericConfigTest, LoadsFromTheTypeNameThenFromTheConfigsFolder) {
    WriteAsset("Configs/TuningProbe", 2.0f);
    ASSERT_NE(TuningProbe::Instance(), nullptr);
    EXPECT_FLOAT_EQ(TuningProbe::Instance()->speed, 2.0f);

    // Both assets exist from here on. The kept instance still answers 2, and only after the reset
    // does the search run again and find 3.
    WriteAsset("Probes.TuningProbe", 3.0f);
    EXPECT_FLOAT_EQ(TuningProbe::Instance()->speed, 2.0f) << "loaded once";
    TuningProbe::SetInstance(nullptr);
    EXPECT_FLOAT_EQ(TuningProbe::Instance()->speed, 3.0f) << "the type-name path comes first";
}

TEST_F(GenericConfigTest, MissingAssetLeavesInstanceEmptyAndNamesBothPaths) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(TuningProbe::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Probes.TuningProbe'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Configs/TuningProbe'"));
}

}  // namespace
