/*
 * Boots the services, quits and boots again to check that the haptics switch is kept and that each
 * change of it is logged. The fixture adds the haptics factory to those of its base, and Toggles
 * turns the logged events into numbers. The log carries on across boots, so the expected list
 * grows from {0} to {0, 1}.
 */
#include <gtest/gtest.h>

#include "core/facade/Umbrella.h"
#include "services/haptics/HapticsManager.h"
#include "services/startup/RestartServicesFixture.h"

namespace {

using QvAnalytics::Analytics::AnalyticsValue;
using QvCore::Umbrella;

class HapticsRestartTest : public services_test::ServicesRestartTest {
protected:
    void AddServices(QvCore::ServiceFactories& factories) override {
        ServicesRestartTest::AddServices(factories);
        factories.hapticsManager = &QvHaptics::Haptics::HapticsManager::AddTo;
    }

    // The "Haptics" switch events as their values.
    std::vector<std::int32_t> Toggles() const {
        std::vector<std::int32_t> values;
        for (const auto& table : Logged("player_interaction")) {
            // Events of this name are all expected to be haptics ones; one from another feature
            // would fail the test here.
            EXPECT_EQ(table.at("app_action_context"), AnalyticsValue(std::string("Haptics")));
            EXPECT_EQ(table.at("app_action_type"), AnalyticsValue(std::string("TOGGLED")));
            values.push_back(std::get<std::int32_t>(table.at("app_action_value")));
        }
        return values;
    }
};

TEST_F(HapticsRestartTest, TheSwitchIsLoggedAndKeptAcrossARestart) {
    Boot();
    EXPECT_TRUE(Umbrella::Haptics().GetEnabled()) << "on by default";
    Umbrella::Haptics().SetEnabled(false);
    EXPECT_EQ(Toggles(), (std::vector<std::int32_t>{0}));
    Quit();

    Boot();
    EXPECT_FALSE(Umbrella::Haptics().GetEnabled());
    Umbrella::Haptics().SetEnabled(true);
    EXPECT_EQ(Toggles(), (std::vector<std::int32_t>{0, 1}));
    Quit();

    Boot();
    EXPECT_TRUE(Umbrella::Haptics().GetEnabled());
}

}  // namespace
