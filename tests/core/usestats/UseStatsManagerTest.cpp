/*
 * Checks the counts and times that UseStatsManager keeps across boots, versions, pauses and clock
 * changes. Start ends the previous run, reopens the store and builds a new SaveDataManager and
 * UseStatsManager over it, so what a later run still reports must have come through the saved
 * data. Tests move a simulated clock by hand, which makes each expected millisecond exact. The
 * last test drives the same counts through the application's own boot, pause and quit.
 */
#include "core/usestats/UseStatsManager.h"

#include "core/events/CoreEvents.h"
#include "core/savedata/SaveDataFixtures.h"
#include "core/utils/ScopedTimeZone.h"

namespace {

using QvCore::SaveData::SaveDataManager;
using QvCore::Stats::UseStatsManager;
using QvCore::Utils::TimeUtils;

constexpr std::int64_t kInstallTime = 1700000000000;  // 22:13:20 UTC on 14 November 2023

// Runs of the application over one store: each start makes the save data and the statistics
// anew, each end writes the save data as the quit would.
class UseStatsManagerTest : public core_test::StoreTest {
protected:
    UseStatsManagerTest() { SetNow(kInstallTime); }
    ~UseStatsManagerTest() override { End(); }

    UseStatsManager& Start(const std::string& version = "1.0") {
        // Ending the earlier run first writes its data before the new one reads it. It also
        // destroys the old manager, so a reference returned by an earlier Start must not be used
        // after this call.
        End();
        OpenStore();
        m_saveData = std::make_unique<SaveDataManager>(version);
        // The save data has to be ready before the statistics are initialised from it.
        m_saveData->Initialise(nullptr);
        m_stats = std::make_unique<UseStatsManager>(version);
        m_stats->Initialise(*m_saveData);
        return *m_stats;
    }
    void End() {
        // On the first start, and after a test that never started a run, there is no save data to
        // write.
        if (m_saveData) {
            m_saveData->DoOnApplicationQuit();
        }
        // The statistics were initialised with a reference to the save data, so they go first, and
        // the store closes only after both.
        m_stats.reset();
        m_saveData.reset();
        CloseStore();
    }

    std::unique_ptr<SaveDataManager> m_saveData;
    std::unique_ptr<UseStatsManager> m_stats;
};

TEST_F(UseStatsManagerTest, TheFirstStartSetsTheInstallAndTheVersions) {
    UseStatsManager& stats = Start("1.0");
    EXPECT_EQ(stats.GetNumberOfBoots(), 1);
    // The boot that installs a version is not counted for that version: the total is 1 while this
    // count stays 0.
    EXPECT_EQ(stats.GetNumberOfBootsThisVersion(), 0);
    EXPECT_EQ(stats.GetNumberOfSessionsThisVersion(), 0);
    EXPECT_EQ(stats.GetInstallTime(), kInstallTime);
    EXPECT_EQ(m_saveData->GetString(UseStatsManager::ORIGINAL_INSTALL_VERSION, {}, ""), "1.0");
    EXPECT_EQ(m_saveData->GetString(UseStatsManager::CURRENT_INSTALL_VERSION, {}, ""), "1.0");
    EXPECT_FALSE(stats.GetHasBeenUpdated());
}

TEST_F(UseStatsManagerTest, BootsAndSessionsCountAcrossRestartsAndVersions) {
    Start("1.0");
    Advance(TimeUtils::HOUR);
    UseStatsManager& second = Start("1.0");
    EXPECT_EQ(second.GetNumberOfBoots(), 2);
    EXPECT_EQ(second.GetNumberOfBootsThisVersion(), 1);
    EXPECT_EQ(second.GetInstallTime(), kInstallTime);
    second.DoOnApplicationPause(true);
    second.DoOnApplicationPause(false);
    second.DoOnApplicationPause(true);
    second.DoOnApplicationPause(false);
    // Each return from a pause counts a session, so two pause and resume pairs give 2; the start
    // itself adds none.
    EXPECT_EQ(second.GetNumberOfSessions(), 2);
    EXPECT_EQ(second.GetNumberOfSessionsThisVersion(), 2);

    UseStatsManager& updated = Start("1.1");
    EXPECT_EQ(updated.GetNumberOfBoots(), 3);
    // A new version restarts the per-version counts at 0, while the totals carry on at 3 boots and
    // 2 sessions.
    EXPECT_EQ(updated.GetNumberOfBootsThisVersion(), 0);
    EXPECT_EQ(updated.GetNumberOfSessions(), 2);
    EXPECT_EQ(updated.GetNumberOfSessionsThisVersion(), 0);
    EXPECT_TRUE(updated.GetHasBeenUpdated());
    EXPECT_EQ(Start("1.1").GetNumberOfBootsThisVersion(), 1);
}

TEST_F(UseStatsManagerTest, APauseAddsTheSessionTimeOnceHoweverOftenItIsRepeated) {
    UseStatsManager& stats = Start();
    Advance(90 * TimeUtils::SECOND);
    stats.DoOnApplicationPause(true);
    EXPECT_EQ(stats.GetAccumulativeSessionTime(), 90000);
    EXPECT_EQ(stats.GetLastSessionFinishedTimeStamp(), kInstallTime + 90000);
    Advance(TimeUtils::MINUTE);
    // A second pause without a resume adds no time, yet it moves the finish stamp on by the
    // minute: 90000 + 60000 = 150000.
    stats.DoOnApplicationPause(true);
    EXPECT_EQ(stats.GetAccumulativeSessionTime(), 90000);
    EXPECT_EQ(stats.GetLastSessionFinishedTimeStamp(), kInstallTime + 150000);

    stats.DoOnApplicationPause(false);
    Advance(30500);
    // The stored 90000 plus the 30500 since the resume gives 120500 ms, which is cut down to 120
    // whole seconds.
    EXPECT_EQ(stats.GetAccumulativeSessionTime(), 120500);  // the running session counts
    EXPECT_EQ(stats.GetAccumulativeSessionTimeSeconds(), 120);
    EXPECT_EQ(stats.GetTimeSinceSessionStartTime(), 30500);
    stats.DoOnApplicationPause(true);
    // The pause has stored the running 30500, and the new run starts at the same instant, so it
    // adds nothing yet.
    EXPECT_EQ(Start().GetAccumulativeSessionTime(), 120500);
}

TEST_F(UseStatsManagerTest, ASessionStartedAfterNowCountsAsNothing) {
    UseStatsManager& stats = Start();
    Advance(10 * TimeUtils::SECOND);
    stats.DoOnApplicationPause(true);
    Advance(-TimeUtils::HOUR);  // the clock is set back
    EXPECT_EQ(stats.GetAccumulativeSessionTime(), 10000);
    stats.DoOnApplicationPause(false);
    // The session began at the resume, so it now starts a minute after the present. Its length of
    // -60000 ms counts as 0 and the total stays at 10000.
    SetNow(m_now - TimeUtils::MINUTE);
    stats.DoOnApplicationPause(true);
    EXPECT_EQ(stats.GetAccumulativeSessionTime(), 10000);
}

TEST_F(UseStatsManagerTest, PlaysCountThisBootAndInTotal) {
    int events = 0;
    QvCore::Events::ScopedSubscription subscription(
        QvCore::Events::CoreEvents::newPlayRecorded(),
        QvCore::Events::CoreEvents::newPlayRecorded().Subscribe([&events] { ++events; }));
    Start().RecordANewPlay();
    UseStatsManager& stats = Start();
    stats.RecordANewPlay();
    stats.RecordANewPlay();
    // The count for this boot restarts with each run, so the first run's play shows only in the
    // total: 1 + 2 = 3.
    EXPECT_EQ(stats.GetNumberOfPlaysThisBoot(), 2);
    EXPECT_EQ(stats.GetTotalNumberOfPlays(), 3);
    EXPECT_EQ(events, 3);
}

TEST_F(UseStatsManagerTest, DaysSinceInstall) {
    UseStatsManager& stats = Start();
    // Days here are full spans of 24 hours, so one millisecond short of a day is still 0.
    Advance(TimeUtils::DAY - 1);
    EXPECT_EQ(stats.NumberOfDaysSinceInstall(), 0);
    Advance(1);
    EXPECT_EQ(stats.NumberOfDaysSinceInstall(), 1);
    EXPECT_EQ(stats.GetTimeSinceInstallTime(), TimeUtils::DAY);
    // The result is the moment of installation itself, not a span of time.
    EXPECT_EQ(stats.DateTimeSinceInstall().time_since_epoch().count(), kInstallTime);
}

// Installed at 22:13 UTC: already the next day ten hours east, still that day in UTC.
TEST_F(UseStatsManagerTest, CalendarDaysSinceInstallCountOnTheLocalClock) {
    // POSIX zone strings count hours west of UTC as positive, so -10 means ten hours east.
    core_test::ScopedTimeZone zone("XYZ-10");
    UseStatsManager& stats = Start();
    Advance(TimeUtils::HOUR);  // 09:13 local on 15 November, 23:13 UTC on 14 November
    EXPECT_EQ(stats.NumberOfDaysSinceInstallIgnoringTime(), 0);
    SetNow(TimeUtils::GetTimeMills(2023, 11, 15) + 14 * TimeUtils::HOUR);  // 00:00 on the 16th
    EXPECT_EQ(stats.NumberOfDaysSinceInstallIgnoringTime(), 1);
    // Local midnight has passed once, but only 15 h 46 min 40 s have gone by since the install, so
    // no full day has.
    EXPECT_EQ(stats.NumberOfDaysSinceInstall(), 0);
}

TEST_F(UseStatsManagerTest, TheFactoryNeedsSaveData) {
    EXPECT_EQ(UseStatsManager::CreateForStartup(nullptr), nullptr);
}

using UseStatsRestartTest = core_test::RestartTest;

TEST_F(UseStatsRestartTest, StartUpCountsBootsAndThePausesCountSessions) {
    Boot();
    Pause(true);
    Pause(false);
    Quit();

    Boot();
    QvCore::Services::IUseStatsManager* stats = QvCore::Umbrella::Core().GetUseStats();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->GetNumberOfBoots(), 2);
    EXPECT_EQ(stats->GetNumberOfBootsThisVersion(), 1);
    EXPECT_EQ(stats->GetNumberOfSessions(), 1);
    EXPECT_EQ(stats->GetInstallTime(), 1700000000000);
}

}  // namespace
