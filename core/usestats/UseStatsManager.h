#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/services/CoreServices.h"
#include "core/utils/TimeUtils.h"

namespace QvCore::Stats {

// How the player uses the application: boots and sessions (overall and for the running version),
// the install time, the first and the current version, the time spent in sessions and the
// plays. Values live in the save bucket "BUCKET_USE_STATS" and reach the disk with save data.
// "Now" is TimeUtils::GetEpochTimeMills. Main thread only.
class UseStatsManager final : public Services::IUseStatsManager {
public:
    static constexpr const char* STATS_INSTALL_TIME = "stats_install_time";
    static constexpr const char* STATS_BOOT_COUNT = "stats_boot_count";
    static constexpr const char* STATS_BOOT_COUNT_THIS_VERSION = "stats_boot_count_this_version";
    static constexpr const char* STATS_SESSION_COUNT = "stats_session_count";
    static constexpr const char* STATS_SESSION_COUNT_THIS_VERSION =
        "stats_session_count_this_version";
    static constexpr const char* STATS_SESSION_FINISHED_TIME_STAMP =
        "stats_session_finished_time_stamp";
    static constexpr const char* ACCUMULATIVE_SESSION_TIME = "accumulative_session_time";
    static constexpr const char* TOTAL_NUMBER_OF_PLAYS = "total_number_of_plays";
    static constexpr const char* CURRENT_INSTALL_VERSION = "current_install_version";
    static constexpr const char* ORIGINAL_INSTALL_VERSION = "original_install_version";
    static constexpr const char* INTERSTITIALS_WATCHED = "interstitials_watched";

    // The session starts now. applicationVersion is the running version.
    explicit UseStatsManager(std::string applicationVersion);
    UseStatsManager();

    // The start-up object's factory: initialised with the save data; nullptr without it.
    static std::shared_ptr<Services::IUseStatsManager> CreateForStartup(
        Services::ISaveDataManager* saveDataManager);

    // Counts this start: install time on the first, boots, and the version bookkeeping (the first
    // start of a version leaves its per-version counters at 0). The save data must outlive this.
    void Initialise(Services::ISaveDataManager& saveDataManager);
    // Pause: the session's end time and its length are added up (once, however many pauses
    // follow). Resume: a new session.
    void DoOnApplicationPause(bool paused) override;
    void RecordANewPlay() override;

    int GetNumberOfBoots() override { return GetInt(STATS_BOOT_COUNT); }
    int GetNumberOfBootsThisVersion() override { return GetInt(STATS_BOOT_COUNT_THIS_VERSION); }
    int GetNumberOfSessions() override { return GetInt(STATS_SESSION_COUNT); }
    int GetNumberOfSessionsThisVersion() override {
        return GetInt(STATS_SESSION_COUNT_THIS_VERSION);
    }
    int GetTotalNumberOfPlays() override { return GetInt(TOTAL_NUMBER_OF_PLAYS); }
    int GetNumberOfPlaysThisBoot() override { return m_gamesPlayedThisBoot; }
    int GetInterstitialsWatched() override { return GetInt(INTERSTITIALS_WATCHED); }
    std::int64_t GetInstallTime() override { return GetLong(STATS_INSTALL_TIME); }
    std::int64_t GetLastSessionFinishedTimeStamp() override {
        return GetLong(STATS_SESSION_FINISHED_TIME_STAMP);
    }
    std::int64_t GetSessionStartTime() override { return m_sessionStartTime; }
    std::int64_t GetTimeSinceSessionStartTime() override;
    std::int64_t GetTimeSinceInstallTime() override;
    // A session whose start lies after now (the clock was set back) counts as 0.
    std::int64_t GetAccumulativeSessionTime() override;
    std::int64_t GetAccumulativeSessionTimeSeconds() override;
    bool GetHasBeenUpdated() override;
    Utils::TimeUtils::DateTime DateTimeSinceInstall();
    int NumberOfDaysSinceInstall() override;
    int NumberOfDaysSinceInstallIgnoringTime() override;

private:
    int GetInt(const char* key);
    std::int64_t GetLong(const char* key);
    std::string GetString(const char* key);
    void SetInt(const char* key, int value);
    void SetLong(const char* key, std::int64_t value);
    void SetString(const char* key, const std::string& value);
    void Increase(const char* key) { SetInt(key, GetInt(key) + 1); }

    std::string m_applicationVersion;
    Services::ISaveDataManager* m_saveData = nullptr;
    int m_gamesPlayedThisBoot = 0;
    std::int64_t m_sessionStartTime;
    bool m_paused = false;
};

}  // namespace QvCore::Stats
