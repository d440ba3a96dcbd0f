#include "app/AppAnalyticsTest.h"
#include "app/Services.h"

namespace {

using ProgressAnalyticsTest = app_test::AppAnalyticsTest;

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
