/*
 * Keeps usage counters and times in the save data through small keyed getters and setters.
 * Initialise must run first, as it supplies the store and counts the boot; after that, pause and
 * resume calls close and open sessions. The current session's start, the paused flag and the plays
 * of this boot live only in memory, and the stored session total is combined with the running
 * session on reading.
 */
#include "core/usestats/UseStatsManager.h"

#include <algorithm>

#include "core/events/CoreEvents.h"
#include "core/utils/Application.h"

namespace QvCore::Stats {

using Utils::TimeUtils;

UseStatsManager::UseStatsManager(std::string applicationVersion)
    : m_applicationVersion(std::move(applicationVersion)),
      m_sessionStartTime(TimeUtils::GetEpochTimeMills()) {}

UseStatsManager::UseStatsManager() : UseStatsManager(Utils::Application::GetApplicationVersion()) {}

std::shared_ptr<Services::IUseStatsManager> UseStatsManager::CreateForStartup(
    Services::ISaveDataManager* saveDataManager) {
    if (saveDataManager == nullptr) {
        return nullptr;
    }
    auto manager = std::make_shared<UseStatsManager>();
    manager->Initialise(*saveDataManager);
    return manager;
}

void UseStatsManager::Initialise(Services::ISaveDataManager& saveDataManager) {
    m_saveData = &saveDataManager;
    // 0 is the default for a key never written, so it marks the first start.
    if (GetLong(STATS_INSTALL_TIME) == 0) {
        SetLong(STATS_INSTALL_TIME, TimeUtils::GetEpochTimeMills());
    }
    Increase(STATS_BOOT_COUNT);
    Increase(STATS_BOOT_COUNT_THIS_VERSION);
    // Runs after the increments so that the reset wins: a count of 7 becomes 8 and then 0 on a new
    // version, and 1 on the next start.
    if (GetString(CURRENT_INSTALL_VERSION) != m_applicationVersion) {
        SetInt(STATS_SESSION_COUNT_THIS_VERSION, 0);
        SetInt(STATS_BOOT_COUNT_THIS_VERSION, 0);
        SetString(CURRENT_INSTALL_VERSION, m_applicationVersion);
    }
    // Written once and then kept; GetHasBeenUpdated compares against it.
    if (GetString(ORIGINAL_INSTALL_VERSION).empty()) {
        SetString(ORIGINAL_INSTALL_VERSION, m_applicationVersion);
    }
}

void UseStatsManager::DoOnApplicationPause(bool paused) {
    if (paused) {
        SetLong(STATS_SESSION_FINISHED_TIME_STAMP, TimeUtils::GetEpochTimeMills());
        // m_paused must still hold its old value here. With 60000 stored and a session of 5000 ms,
        // the first pause writes 65000; a second pause finds the flag set and writes 65000 again.
        SetLong(ACCUMULATIVE_SESSION_TIME, GetAccumulativeSessionTime());
    } else {
        Increase(STATS_SESSION_COUNT);
        Increase(STATS_SESSION_COUNT_THIS_VERSION);
        m_sessionStartTime = TimeUtils::GetEpochTimeMills();
    }
    m_paused = paused;
}

void UseStatsManager::RecordANewPlay() {
    ++m_gamesPlayedThisBoot;
    Increase(TOTAL_NUMBER_OF_PLAYS);
    // Sent after both counters have changed, so listeners read the new values.
    Events::CoreEvents::SendNewPlayRecordedEvent();
}

std::int64_t UseStatsManager::GetTimeSinceSessionStartTime() {
    return TimeUtils::GetEpochTimeMills() - m_sessionStartTime;
}

std::int64_t UseStatsManager::GetTimeSinceInstallTime() {
    return TimeUtils::GetEpochTimeMills() - GetInstallTime();
}

// While paused, the stored total already includes the last session, so adding the time since its
// start would count it twice.
std::int64_t UseStatsManager::GetAccumulativeSessionTime() {
    const std::int64_t stored = GetLong(ACCUMULATIVE_SESSION_TIME);
    if (m_paused) {
        return stored;
    }
    return stored + std::max<std::int64_t>(0, GetTimeSinceSessionStartTime());
}

std::int64_t UseStatsManager::GetAccumulativeSessionTimeSeconds() {
    return GetAccumulativeSessionTime() / TimeUtils::SECOND;
}

bool UseStatsManager::GetHasBeenUpdated() {
    return m_applicationVersion != GetString(ORIGINAL_INSTALL_VERSION);
}

// Gives the moment of installation, not an elapsed span.
TimeUtils::DateTime UseStatsManager::DateTimeSinceInstall() {
    return TimeUtils::GetDateTimeFromEpochTime(GetInstallTime());
}

// Counts full 24-hour spans: installed at 23:00 and asked at 01:00 the next day, this gives 0.
int UseStatsManager::NumberOfDaysSinceInstall() {
    return static_cast<int>(GetTimeSinceInstallTime() / TimeUtils::DAY);
}

// Compares local calendar dates, so the same case gives 1.
int UseStatsManager::NumberOfDaysSinceInstallIgnoringTime() {
    const std::chrono::sys_days today(TimeUtils::GetLocalDate(TimeUtils::GetEpochTimeMills()));
    const std::chrono::sys_days installDay(TimeUtils::GetLocalDate(GetInstallTime()));
    return static_cast<int>((today - installDay).count());
}

// Without save data, the getters return 0 or an empty string and the setters do nothing.
int UseStatsManager::GetInt(const char* key) {
    return m_saveData ? m_saveData->GetInt(key, {}, 0) : 0;
}

std::int64_t UseStatsManager::GetLong(const char* key) {
    return m_saveData ? m_saveData->GetLong(key, {}, 0) : 0;
}

std::string UseStatsManager::GetString(const char* key) {
    return m_saveData ? m_saveData->GetString(key, {}, {}) : std::string();
}

void UseStatsManager::SetInt(const char* key, int value) {
    if (m_saveData) {
        m_saveData->SetInt(key, {}, value);
    }
}

void UseStatsManager::SetLong(const char* key, std::int64_t value) {
    if (m_saveData) {
        m_saveData->SetLong(key, {}, value);
    }
}

void UseStatsManager::SetString(const char* key, const std::string& value) {
    if (m_saveData) {
        m_saveData->SetString(key, {}, value);
    }
}

}  // namespace QvCore::Stats
