#include <memory>

#include "app/Services.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsTestSupport.h"

namespace {

using QvAnalytics::Analytics::AnalyticsManager;

class ProgressAnalyticsTest : public analytics_test::AnalyticsTest {
protected:
    ProgressAnalyticsTest() {
        auto manager = std::make_shared<AnalyticsManager>();
        manager->Initialize(
            "user", nullptr, [this] { return AnalyticsManager::Providers{provider}; },
            [] { return QvAnalytics::Analytics::FirehoseSwitches{}; });
        QvCore::Umbrella::InitialiseAnalyticsUmbrella(manager);
        provider->tables.clear();
    }

    const analytics_test::EventTable& Last() const { return provider->tables.back(); }

    testing_support::CallLog log;
    std::shared_ptr<analytics_test::RecordingProvider> provider =
        std::make_shared<analytics_test::RecordingProvider>(&log, "A");
};

// Every step of the progress record is a level-progress event; finishing a level reports the
// level that was finished, not the next one.
TEST_F(ProgressAnalyticsTest, StepsAreReportedAndTheCompleteEventCarriesTheOldLevel) {
    QvGameCore::Progress::ProgressManager progress(&app::MakeLevelProgressEvent);
    progress.StartStage(0);
    ASSERT_TRUE(progress.CompleteStage(1, 0, 0));
    ASSERT_EQ(provider->tables.size(), 2u);
    EXPECT_EQ(std::get<std::string>(provider->tables[0].at("event_info_type")),
              "game_level_progress");
    EXPECT_EQ(std::get<std::string>(provider->tables[0].at("game_stage_context")), "start");
    EXPECT_EQ(std::get<std::string>(Last().at("game_stage_context")), "complete");
    EXPECT_EQ(std::get<int>(Last().at("game_level_value")), 0);
    EXPECT_EQ(progress.GetCurrentLevel(), 1);
}

}  // namespace
