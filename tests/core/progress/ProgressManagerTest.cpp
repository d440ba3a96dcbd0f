/*
 * Drives the level and stage record over save values kept in memory. Completing a stage raises the
 * stage number until the level's stage count is reached; then the level goes up, the stage returns
 * to 0 and the LevelCompleted event fires. Each start, failure or completion is also turned into
 * an analytics event by a factory, which the fixture uses to note what was reported. The last test
 * boots the whole core twice to see that values outlive a restart.
 */
#include "core/progress/ProgressManager.h"

#include <tuple>
#include <vector>

#include "core/CoreTest.h"
#include "core/facade/ServiceTypes.h"
#include "core/progress/GameCoreEvents.h"
#include "core/savedata/SaveDataFixtures.h"
#include "core/startup/FakeServices.h"

namespace {

using QvGameCore::Events::GameCoreEvents;
using QvGameCore::Progress::ProgressManager;
using QvGameCore::Progress::ProgressState;
using Step = std::tuple<int, int, ProgressState>;

// The record over save values in memory, its events made into a list and handed to a recording
// analytics manager.
class ProgressManagerTest : public core_test::CoreTest {
protected:
    // MakeRecord hands the record neither save data nor analytics; it reaches them through these
    // umbrellas, so they are set up before any record exists.
    ProgressManagerTest() {
        QvCore::Umbrella::InitialiseCoreUmbrella(m_saveData, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, nullptr);
        QvCore::Umbrella::InitialiseAnalyticsUmbrella(m_analytics);
        m_subscription = QvCore::Events::ScopedSubscription(
            GameCoreEvents::LevelCompleted(),
            GameCoreEvents::LevelCompleted().Subscribe([this] { ++m_levelsCompleted; }));
    }

    // The factory is called with the level, stage and state being reported, so m_steps lists the
    // reports in order. It captures the fixture, which outlives the records the tests hold.
    std::unique_ptr<ProgressManager> MakeRecord() {
        return std::make_unique<ProgressManager>([this](int level, int stage, ProgressState state) {
            m_steps.emplace_back(level, stage, state);
            return std::make_shared<QvAnalytics::Analytics::ClosedSchema>();
        });
    }
    // Reads the save values directly, past the record. The fallback of -99 keeps a missing key
    // apart from a stored 0.
    int Stored(const char* key) { return m_saveData->GetInt(key, {}, -99); }

    testing_support::CallLog m_log;
    std::shared_ptr<core_test::MemorySaveData> m_saveData =
        std::make_shared<core_test::MemorySaveData>();
    std::shared_ptr<core_test::FakeAnalytics> m_analytics =
        std::make_shared<core_test::FakeAnalytics>(&m_log);
    std::vector<Step> m_steps;
    int m_levelsCompleted = 0;
    // Declared last and so destroyed first, while the counter used by its callback still exists.
    QvCore::Events::ScopedSubscription m_subscription;
};

TEST_F(ProgressManagerTest, AFreshRecordStartsAtLevelAndStageZero) {
    std::unique_ptr<ProgressManager> record = MakeRecord();
    EXPECT_EQ(record->GetCurrentLevel(), 0);
    EXPECT_EQ(record->GetCurrentStage(), 0);
    // Reading the defaults must not write them to the save data.
    EXPECT_TRUE(m_saveData->values.empty());
}

TEST_F(ProgressManagerTest, ASingleStageLevelCompletesAtEveryStage) {
    std::unique_ptr<ProgressManager> record = MakeRecord();
    // The first argument is the number of stages in the level, and a last argument of -1 reports
    // the current stage. The result tells whether the level was completed.
    EXPECT_TRUE(record->CompleteStage(1, 0, -1));
    EXPECT_TRUE(record->CompleteStage(1, 0, -1));
    EXPECT_EQ(record->GetCurrentLevel(), 2);
    EXPECT_EQ(record->GetCurrentStage(), 0);
    EXPECT_EQ(m_levelsCompleted, 2);
    EXPECT_EQ(Stored(ProgressManager::LEVEL_KEY), 2);
    EXPECT_EQ(Stored(ProgressManager::STAGE_KEY), 0);
    // Reports carry the position before the advance: levels 0 and 1, although the record ends at
    // level 2.
    EXPECT_EQ(m_steps, (std::vector<Step>{{0, 0, ProgressState::COMPLETE},
                                          {1, 0, ProgressState::COMPLETE}}));
    EXPECT_EQ(m_log.Count("AnalyticsManager.AddInstantEvent"), 2);
}

TEST_F(ProgressManagerTest, AThreeStageLevelCompletesAtItsThirdStage) {
    std::unique_ptr<ProgressManager> record = MakeRecord();
    // The stage goes from 0 to 1 to 2; the third call completes the level and sets it back to 0.
    EXPECT_FALSE(record->CompleteStage(3, 0, -1));
    EXPECT_FALSE(record->CompleteStage(3, 0, -1));
    EXPECT_EQ(record->GetCurrentStage(), 2);
    EXPECT_EQ(m_levelsCompleted, 0);
    EXPECT_TRUE(record->CompleteStage(3, 0, -1));
    EXPECT_EQ(record->GetCurrentLevel(), 1);
    EXPECT_EQ(record->GetCurrentStage(), 0);
    EXPECT_EQ(m_levelsCompleted, 1);
    EXPECT_EQ(m_steps, (std::vector<Step>{{0, 0, ProgressState::COMPLETE},
                                          {0, 1, ProgressState::COMPLETE},
                                          {0, 2, ProgressState::COMPLETE}}));
}

TEST_F(ProgressManagerTest, ALevelSizeOfZeroNeverCompletesALevel) {
    std::unique_ptr<ProgressManager> record = MakeRecord();
    for (int i = 0; i < 3; ++i) {
        // The 7 only affects the report. The stored stage still advances by one for each call and
        // ends at 3.
        EXPECT_FALSE(record->CompleteStage(0, 0, 7));
    }
    EXPECT_EQ(record->GetCurrentLevel(), 0);
    EXPECT_EQ(record->GetCurrentStage(), 3);
    EXPECT_EQ(Stored(ProgressManager::STAGE_KEY), 3);
    EXPECT_EQ(m_levelsCompleted, 0);
    EXPECT_EQ(std::get<1>(m_steps.back()), 7);  // the stage asked for is reported
}

TEST_F(ProgressManagerTest, StartingAndFailingReportWithoutChangingTheRecord) {
    // Seeded before the record is made, so it starts from level 4, stage 2.
    m_saveData->SetInt(ProgressManager::LEVEL_KEY, {}, 4);
    m_saveData->SetInt(ProgressManager::STAGE_KEY, {}, 2);
    std::unique_ptr<ProgressManager> record = MakeRecord();
    record->StartStage(-1);
    record->StartStage(5);
    record->FailStage(100, -1);
    // The -1 calls report the stored stage 2, and 5 is passed on as given.
    EXPECT_EQ(m_steps, (std::vector<Step>{{4, 2, ProgressState::START},
                                          {4, 5, ProgressState::START},
                                          {4, 2, ProgressState::FAIL}}));
    EXPECT_EQ(record->GetCurrentLevel(), 4);
    EXPECT_EQ(record->GetCurrentStage(), 2);
}

TEST_F(ProgressManagerTest, WithoutAnEventFactoryNothingIsReported) {
    // Without a factory the level still completes; just the analytics event is left out.
    ProgressManager record;
    record.StartStage(-1);
    EXPECT_TRUE(record.CompleteStage(1, 0, -1));
    EXPECT_EQ(m_log.Count("AnalyticsManager.AddInstantEvent"), 0);
}

using ProgressRestartTest = core_test::RestartTest;

TEST_F(ProgressRestartTest, AnOverrideSurvivesARestart) {
    Boot();
    auto& progress = QvCore::Umbrella::GameCore().ProgressManager();
    ASSERT_TRUE(progress.HasRecord());
    progress.OverrideLevel(5);
    progress.OverrideStage(2);
    // Pausing before the kill follows the way a mobile app goes to the background before its
    // process ends.
    Pause(true);
    Kill();

    Boot();
    // Fetched again, since the earlier reference belongs to the run that was killed.
    EXPECT_EQ(QvCore::Umbrella::GameCore().ProgressManager().GetCurrentLevel(), 5);
    EXPECT_EQ(QvCore::Umbrella::GameCore().ProgressManager().GetCurrentStage(), 2);
}

}  // namespace
