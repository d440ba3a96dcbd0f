/*
 * Pins down the arithmetic of an upgrade's cost and value per level, with no run or manager
 * involved. Two tables feed one cost or value object at a time into a fresh UpgradeData and
 * compare the result at a given level. Further tests replace the curves with remote settings and
 * check the localised texts. Costs come out as whole numbers from 0 to the 64-bit maximum, while
 * values stay floats that a maximum and an internal level cap can limit.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "metagame/bank/BankFixture.h"
#include "metagame/upgrades/UpgradeData.h"
#include "settings/groups/UpgradeSettings.h"

namespace {

using QvGameplay::UpgradeCost;
using QvGameplay::UpgradeData;
using QvGameplay::UpgradeValue;

// Costs that overflow or are not a number end here, an amount that no balance can exceed.
constexpr std::int64_t kCostCeiling = std::numeric_limits<std::int64_t>::max();

TEST(UpgradeDataTest, CostCurves) {
    struct Case {
        const char* name;
        UpgradeCost cost;
        int level;
        std::int64_t expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The linear curve rounds its step before multiplying, halves to the even side: 2.5 becomes 2,
    // so level 2 costs 100 + 2 * 2 = 104, not 105. The exponential one cuts the end result, 100 *
    // 1.5^3 = 337.5 to 337, and the quadratic one gives 10 + 2 * 3^2 = 28. Manual entries are
    // indexed by level, and the last one holds beyond the end. A negative result, such as -50 + 2
    // * 10 = -30, costs 0.
    const std::vector<Case> cases = {
        {"linear level 0", {.initialValue = 100, .increaseValue = 2.5f}, 0, 100},
        {"linear 2.5 rounds to 2", {.initialValue = 100, .increaseValue = 2.5f}, 2, 104},
        {"linear 3.5 rounds to 4", {.initialValue = 100, .increaseValue = 3.5f}, 1, 104},
        {"exponential truncates",
         {.exponential = true, .initialValue = 100, .increaseValue = 1.5f},
         3,
         337},
        {"quadratic", {.quadratic = true, .initialValue = 10, .increaseValue = 2.0f}, 3, 28},
        {"manual past the end", {.manualEntry = {10, 20, 30}}, 7, 30},
        {"manual truncates", {.manualEntry = {10.9f}}, 0, 10},
        {"linear saturates",
         {.initialValue = kCostCeiling - 5, .increaseValue = 10.0f},
         1,
         kCostCeiling},
        {"exponential saturates",
         {.exponential = true, .initialValue = 1, .increaseValue = 1e10f},
         5,
         kCostCeiling},
        {"negative counts 0", {.initialValue = -50, .increaseValue = 10.0f}, 2, 0},
        {"negative manual counts 0", {.manualEntry = {-3.0f}}, 0, 0},
        {"not a number is unaffordable", {.manualEntry = {nan}}, 0, kCostCeiling},
        {"not a number increase is unaffordable",
         {.initialValue = 1, .increaseValue = nan},
         1,
         kCostCeiling},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeData data;
        data.SetUpgradeCostObject(c.cost);
        EXPECT_EQ(data.GetCost(c.level), c.expected);
    }
}

TEST(UpgradeDataTest, ValueCurvesDecayAndCaps) {
    struct Case {
        const char* name;
        UpgradeValue value;
        int level;
        float expected;
    };
    // Decay is taken off per level: 10 - 3 * 1 = 7. With manual entries the level stops at the
    // last index for the decay too, so level 9 gives 4 - 2 * 0.5 = 3, the same as level 2. A
    // maximum of 0 means no maximum.
    const std::vector<Case> cases = {
        {"linear", {.initialValue = 1.0f, .increaseValue = 0.5f}, 4, 3.0f},
        {"no maximum", {.initialValue = 1.0f, .increaseValue = 1.0f, .maxValue = 0.0f}, 50, 51.0f},
        {"maximum", {.initialValue = 1.0f, .increaseValue = 1.0f, .maxValue = 5.0f}, 50, 5.0f},
        {"exponential",
         {.exponential = true, .initialValue = 2.0f, .increaseValue = 3.0f},
         2,
         18.0f},
        {"quadratic", {.quadratic = true, .initialValue = 1.0f, .increaseValue = 0.5f}, 4, 9.0f},
        {"manual with decay", {.decay = 0.5f, .manualEntry = {4, 4, 4}}, 2, 3.0f},
        {"manual decay stops at the last entry",
         {.decay = 0.5f, .manualEntry = {4, 4, 4}},
         9,
         3.0f},
        {"linear decay per level", {.initialValue = 10.0f, .decay = 1.0f}, 3, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeData data;
        data.SetUpgradeValueObject(c.value);
        EXPECT_FLOAT_EQ(data.GetValue(c.level, true), c.expected);
    }

    UpgradeData internal;
    internal.SetUpgradeValueObject({.initialValue = 1.0f, .increaseValue = 1.0f});
    // An internal cap limits the value, not the level: with true, level 10 counts as 3 and gives 1
    // + 3 = 4, with false it gives 11. IsAtLevelCap stays false even far above the cap.
    internal.SetUpgradeLevelCapObject({.isCapped = true, .cappedInternal = true, .maxLevel = 3});
    EXPECT_FLOAT_EQ(internal.GetValue(10, true), 4.0f);
    EXPECT_FLOAT_EQ(internal.GetValue(10, false), 11.0f);
    EXPECT_FALSE(internal.IsAtLevelCap(10));

    UpgradeData visible;
    visible.SetUpgradeLevelCapObject({.isCapped = true, .cappedInternal = false, .maxLevel = 3});
    EXPECT_FALSE(visible.IsAtLevelCap(2));
    EXPECT_TRUE(visible.IsAtLevelCap(3));
}

TEST(UpgradeDataTest, RemoteSettingsReplaceTheCurvesAndDropManualEntries) {
    namespace Groups = QvGameSettings::GameSettings;
    Groups::UpgradeSettings settings;
    settings.cost = std::make_shared<Groups::UpgradeSettings::Cost>();
    settings.cost->initialValue = 50;
    settings.cost->increaseValue = 10.0f;
    settings.value = std::make_shared<Groups::UpgradeSettings::Value>();
    settings.value->initialValue = 2.0f;
    settings.value->increaseValue = 1.0f;
    settings.order = 4;
    settings.freeUpgradeAfterUpgrading = true;

    UpgradeData data;
    // Old state that must not survive ApplySettings: the manual entries would give 2 and 7 below,
    // and the cap would already hold at level 1.
    data.SetUpgradeCostObject({.manualEntry = {1, 2}});
    data.SetUpgradeValueObject({.manualEntry = {7}});
    data.SetUpgradeLevelCapObject({.isCapped = true, .maxLevel = 1});
    data.SetDecaySettings({.enabled = true});
    data.ApplySettings(settings);
    // The new curves give 50 + 2 * 10 = 70 and 2 + 3 * 1 = 5. The settings have no cap or decay
    // part yet, and a missing part switches the old one off instead of keeping it.
    EXPECT_EQ(data.GetCost(2), 70);
    EXPECT_FLOAT_EQ(data.GetValue(3, true), 5.0f);
    EXPECT_FALSE(data.IsAtLevelCap(5));
    EXPECT_FALSE(data.CanDecay());
    EXPECT_EQ(data.GetOrder(), 4);
    EXPECT_TRUE(data.GetFreeUpgradeAfterUpgrading());
    // The hint settings come with the group's cost part, with its defaults.
    EXPECT_EQ(data.GetAttemptsWhilstAvailableBeforeUpgradeHint(), -1);
    EXPECT_TRUE(data.GetForceUpgradeOnHint());
    EXPECT_EQ(data.GetFreeUpgradeAfterUpgradingChance(), 100);

    settings.levelCapSettings = std::make_shared<Groups::UpgradeSettings::LevelCapSettings>();
    settings.levelCapSettings->isCapped = true;
    settings.levelCapSettings->maxLevel = 2;
    settings.decaySettings = std::make_shared<Groups::UpgradeSettings::DecaySettings>();
    settings.decaySettings->enabled = true;
    settings.decaySettings->minValue = 1.0f;
    data.ApplySettings(settings);
    EXPECT_TRUE(data.IsAtLevelCap(2));
    EXPECT_TRUE(data.CanDecay());
    EXPECT_FLOAT_EQ(data.GetDecayMin(), 1.0f);
}

class UpgradeTextsTest : public bank_test::BankTest {};

TEST_F(UpgradeTextsTest, CostAndValueTextsUseTheLocalisedFormats) {
    // The formats are themselves text keys, so the default ones are listed here, mapped to
    // themselves.
    texts->texts = {{"${0}", "${0}"},
                    {"#,##0", "#,##0"},
                    {"{0}s", "{0}s"},
                    {"Upgrade.Speed", "Speed"},
                    {"{0} per min", "{0} per min"}};
    UpgradeData data;
    data.m_name = "Upgrade.Speed";
    data.SetUpgradeCostObject({.initialValue = 12500});
    data.SetUpgradeValueObject({.initialValue = 2.6f, .increaseValue = 1.0f, .maxValue = 3.0f});
    EXPECT_EQ(data.GetName(), "Speed");
    EXPECT_EQ(data.GetFormattedCost(0), "$12,500");
    // The value text is a whole number: 2.6 reads 3, and the maximum of 3 does not come into play.
    EXPECT_EQ(data.GetFormattedValue(0), "3s");
    data.m_valueFormat = "{0} per min";
    EXPECT_EQ(data.GetFormattedValue(0), "3 per min");
}

}  // namespace
