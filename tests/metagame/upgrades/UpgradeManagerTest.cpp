/*
 * Checks how the manager keeps an upgrade's level and decay in the save values, and which calls it
 * refuses. Tests register upgrades by name, change them through the manager and read levels, costs
 * and values back, with events and error logs as further evidence. Calling NewManager again within
 * a test plays a restart, since the save values belong to the fixture and outlive the manager.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/savedata/ProjectBuckets.h"
#include "metagame/customisation/CustomisationFixture.h"
#include "metagame/upgrades/UpgradeManager.h"

namespace {

using QvGameplay::UpgradeData;
using QvGameplay::UpgradeManager;
using testing::ElementsAre;

// The manager over the bank's save values and the recording analytics.
class UpgradeManagerTest : public customisation_test::CustomisationTest {
protected:
    // A new manager, as after a restart: the save values stay.
    UpgradeManager& NewManager() {
        // The old manager goes first, so there is one at a time. References from an earlier call
        // are dead afterwards.
        if (m_manager) {
            engine::DestroyImmediate(m_manager->GetGameObject());
        }
        m_manager = engine::GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
        return *m_manager;
    }

    // Costs 100 + 50 * level and is worth 1 + level, so level 2 costs 200 and level 4 is worth 5.
    static std::shared_ptr<UpgradeData> Speed() {
        auto data = std::make_shared<UpgradeData>();
        data->SetUpgradeCostObject({.initialValue = 100, .increaseValue = 50.0f});
        data->SetUpgradeValueObject({.initialValue = 1.0f, .increaseValue = 1.0f});
        return data;
    }

    UpgradeManager* m_manager = nullptr;
};

TEST_F(UpgradeManagerTest, LevelsSurviveARestartAndEachUpgradeIsReported) {
    UpgradeManager& manager = NewManager();
    // Nothing is saved yet, so the given level 2 counts; at the restart below, the saved 4 wins
    // over the given 0.
    ASSERT_TRUE(manager.Register("speed", Speed(), 2));
    EXPECT_EQ(manager.GetLevel("speed"), 2);
    EXPECT_EQ(manager.GetCost("speed"), 200);
    EXPECT_EQ(manager.GetCost("speed", 0), 100);
    std::vector<std::string> upgraded;
    auto subscription = UpgradeManager::UpgradeUpgraded().Subscribe(
        [&upgraded](const std::string& name) { upgraded.push_back(name); });
    // The flag tells a reward from a purchase: false is reported as "currency", true as "reward",
    // with the new level in the item name.
    manager.Upgrade("speed", false);
    manager.Upgrade("speed", true);
    // The event is static and the lambda refers to a local vector, so the subscription must not
    // outlive this test.
    UpgradeManager::UpgradeUpgraded().Unsubscribe(subscription);
    EXPECT_THAT(upgraded, ElementsAre("speed", "speed"));
    EXPECT_EQ(manager.GetLastUpgradeType(), "speed");
    manager.LastUpgradePurchasedForVideo("other");
    EXPECT_EQ(manager.GetLastUpgradeType(), "speed");
    manager.LastUpgradePurchasedForVideo("speed");
    EXPECT_EQ(manager.GetLastUpgradeType(), "");

    std::vector<std::vector<std::string>> reported;
    for (const auto& table : provider->tables) {
        if (std::get<std::string>(table.at("event_info_type")) == "item_unlocked") {
            reported.push_back({std::get<std::string>(table.at("generic_string_0")),
                                std::get<std::string>(table.at("generic_string_1")),
                                std::get<std::string>(table.at("generic_string_2"))});
        }
    }
    EXPECT_THAT(reported, ElementsAre(ElementsAre("speed_3", "speed", "currency"),
                                      ElementsAre("speed_4", "speed", "reward")));

    UpgradeManager& restarted = NewManager();
    ASSERT_TRUE(restarted.Register("speed", Speed(), 0));
    EXPECT_EQ(restarted.GetLevel("speed"), 4);
    EXPECT_FLOAT_EQ(restarted.GetValue("speed"), 5.0f);
}

TEST_F(UpgradeManagerTest, UnknownAndSecondRegistrationsAreErrorsThatChangeNothing) {
    UpgradeManager& manager = NewManager();
    // With nothing registered no hint is missing, so the answer is true; with two upgrades it
    // takes both.
    EXPECT_TRUE(manager.AreAllHintsActive());
    ASSERT_TRUE(manager.Register("speed", Speed(), 0));
    engine::ScopedLogCapture capture;
    auto other = Speed();
    other->SetOrder(7);
    // The refused data brings order 7 and level 5; the -1 and 0 read below show that the first
    // registration still holds.
    EXPECT_FALSE(manager.Register("speed", other, 5));
    EXPECT_FALSE(manager.Register("nothing", nullptr, 0));
    EXPECT_EQ(manager.GetLevel("speed"), 0);
    EXPECT_EQ(manager.GetOrder("speed"), -1);
    manager.Upgrade("ghost", false);
    EXPECT_EQ(manager.GetLevel("ghost"), 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Upgrade speed is already registered"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Upgrade ghost is not registered"));
    EXPECT_FALSE(UpgradeManager::UpgradeUpgraded().HasListeners());

    ASSERT_TRUE(manager.Register("income", Speed(), 0));
    manager.SetUpgradeHintActive("speed", true);
    EXPECT_FALSE(manager.AreAllHintsActive());
    manager.SetUpgradeHintActive("income", true);
    EXPECT_TRUE(manager.AreAllHintsActive());
}

TEST_F(UpgradeManagerTest, StoredDecayStepsUntilTheMinimumAndBoundsTheValue) {
    auto data = std::make_shared<UpgradeData>();
    data->SetUpgradeValueObject({.initialValue = 10.0f});
    data->SetDecaySettings({.minValue = 8.0f, .maxValue = 10.0f, .enabled = true, .decay = 1.0f});
    UpgradeManager& manager = NewManager();
    ASSERT_TRUE(manager.Register("fuel", data, 0));
    std::vector<float> stored;
    // The stored number is the sum taken off the value: 10 - 1 = 9, then 10 - 2 = 8, which is the
    // minimum, so the last two steps leave it at 2.
    for (int step = 0; step < 4; ++step) {
        manager.TryDecay("fuel");
        stored.push_back(saveData->GetFloat(BucketGameplaySubmodule::UPGRADE_DECAY, "fuel", 0.0f));
    }
    EXPECT_THAT(stored, ElementsAre(1.0f, 2.0f, 2.0f, 2.0f));
    EXPECT_FLOAT_EQ(manager.GetValue("fuel"), 8.0f);

    // A stored decay that is not a number reads 0.
    saveData->SetFloat(BucketGameplaySubmodule::UPGRADE_DECAY, "fuel",
                       std::numeric_limits<float>::quiet_NaN());
    engine::ScopedLogCapture capture;
    EXPECT_FLOAT_EQ(manager.GetValue("fuel"), 10.0f);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
}

TEST_F(UpgradeManagerTest, AnInternalCapLimitsTheValueButNotTheLevel) {
    auto data = Speed();
    data->SetUpgradeLevelCapObject({.isCapped = true, .cappedInternal = true, .maxLevel = 3});
    UpgradeManager& manager = NewManager();
    ASSERT_TRUE(manager.Register("speed", data, 10));
    // Level 10 counts as 3 for the value, 1 + 3 = 4, but in full for the cost, 100 + 10 * 50 =
    // 600.
    EXPECT_FLOAT_EQ(manager.GetValue("speed"), 4.0f);
    EXPECT_FALSE(manager.IsAtLevelCap("speed"));
    EXPECT_EQ(manager.GetCost("speed"), 600);
}

}  // namespace
