/*
 * Answers usage statistics from four public fields, so a test can put the application in a given
 * state without playing through it; the time and day queries answer zero.
 */
#pragma once

#include <cstdint>

#include "core/services/CoreServices.h"

namespace testing_support {

// Boots, sessions, plays and whether the application was updated, as the test sets them.
struct UseCounts : QvCore::Services::IUseStatsManager {
    int boots = 0;
    int sessions = 0;
    int plays = 0;
    bool updated = false;

    void DoOnApplicationPause(bool) override {}
    // The one recording call that changes a field; a pause has no effect on the counts.
    void RecordANewPlay() override { ++plays; }
    int GetNumberOfBoots() override { return boots; }
    // Figures for this version or this boot share the field of the overall figure, so the two
    // cannot differ: with boots at 3, both boot queries answer 3.
    int GetNumberOfBootsThisVersion() override { return boots; }
    int GetNumberOfSessions() override { return sessions; }
    int GetNumberOfSessionsThisVersion() override { return sessions; }
    int GetTotalNumberOfPlays() override { return plays; }
    int GetNumberOfPlaysThisBoot() override { return plays; }
    int GetInterstitialsWatched() override { return 0; }
    std::int64_t GetInstallTime() override { return 0; }
    std::int64_t GetLastSessionFinishedTimeStamp() override { return 0; }
    std::int64_t GetSessionStartTime() override { return 0; }
    std::int64_t GetTimeSinceSessionStartTime() override { return 0; }
    std::int64_t GetTimeSinceInstallTime() override { return 0; }
    std::int64_t GetAccumulativeSessionTime() override { return 0; }
    std::int64_t GetAccumulativeSessionTimeSeconds() override { return 0; }
    bool GetHasBeenUpdated() override { return updated; }
    int NumberOfDaysSinceInstall() override { return 0; }
    int NumberOfDaysSinceInstallIgnoringTime() override { return 0; }
};

}  // namespace testing_support
