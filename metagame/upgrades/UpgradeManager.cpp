/*
 * Keeps the level of each named upgrade in memory and in saved data, and works out costs, values
 * and offline income from the curve objects it is given. IndexOf turns a name into one position
 * shared by the level, data and hint vectors, so an entry has to be added to all three together.
 * Queries go through DataOf and LevelOrCurrent, while Upgrade and TryDecay change the saved state.
 * Offline income needs its upgrade registered before Configure runs; after that, pause and quit
 * stamp the time, and resume measures against the stamp and may open the pop-up.
 */
#include "metagame/upgrades/UpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/events/CoreEvents.h"
#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "core/savedata/ProjectBuckets.h"
#include "engine/log/Log.h"
#include "engine/time/WallClock.h"
#include "metagame/upgrades/OfflineEarningsPopUp.h"
#include "services/analytics/OpenSchema.h"
#include "settings/groups/UpgradeSettings.h"

namespace QvGameplay {

namespace {

// The saved decay of an upgrade; a stored value that is not a number reads 0, logged.
float StoredUpgradeDecay(const std::string& upgradeName) {
    const float stored =
        Vorlane::GetFloat(BucketGameplaySubmodule::UPGRADE_DECAY, 0.0f, upgradeName);
    // Not-a-number would pass through the clamp in GetValue, and would fail the comparison in
    // TryDecay so that no later step was stored. Reading it as 0 lets the next step overwrite the
    // bad value.
    if (std::isnan(stored)) {
        engine::Log::Error("The stored decay of upgrade " + upgradeName + " is not a number");
        return 0.0f;
    }
    return stored;
}

// Whole seconds, the fraction dropped: 1999 ms gives 1.
std::int64_t NowEpochSeconds() {
    return engine::WallClock::NowMilliseconds() / 1000;
}

}  // namespace

// The event is built on the first call and belongs to no instance, so listeners may subscribe
// before a manager exists.
QvCore::Events::Event<std::string>& UpgradeManager::UpgradeUpgraded() {
    static QvCore::Events::Event<std::string> event;
    return event;
}

QvCore::Events::Event<>& UpgradeManager::Configured() {
    static QvCore::Events::Event<> event;
    return event;
}

bool UpgradeManager::Register(const std::string& name, std::shared_ptr<UpgradeData> upgradeData,
                              int defaultLevel) {
    if (!upgradeData) {
        engine::Log::Error("Upgrade " + name + " has no data");
        return false;
    }
    if (m_upgradeIndex.contains(name)) {
        engine::Log::Error("Upgrade " + name + " is already registered");
        return false;
    }
    const int level =
        Vorlane::GetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, defaultLevel, name);
    // The index is the size before the push below, so the first upgrade gets 0. Moving this line
    // after the push would make each index one too high.
    m_upgradeIndex.emplace(name, static_cast<int>(m_upgradeData.size()));
    // With a default of 2, a saved -3 gives level 2; with a default of -1 it gives 0. The
    // corrected level is not written back here.
    m_upgradeLevel.push_back(level < 0 ? std::max(defaultLevel, 0) : level);
    m_upgradeData.push_back(std::move(upgradeData));
    m_hintsActive.push_back(false);
    return true;
}

bool UpgradeManager::Register(const std::string& name, std::shared_ptr<UpgradeData> data,
                              const QvGameSettings::GameSettings::UpgradeSettings& upgradeData,
                              int defaultLevel) {
    // Tested before the settings are applied, since the data object may be the one already
    // registered and a refused call must not change its curves.
    if (m_upgradeIndex.contains(name)) {
        engine::Log::Error("Upgrade " + name + " is already registered");
        return false;
    }
    // Null data passes on to the other overload, which logs it and refuses.
    if (data) {
        data->ApplySettings(upgradeData);
    }
    return Register(name, std::move(data), defaultLevel);
}

void UpgradeManager::UpdateUpgrade(
    const std::string& name, const QvGameSettings::GameSettings::UpgradeSettings& upgradeData) {
    const int index = IndexOf(name);
    if (index >= 0) {
        // The asset is changed in place, so every holder of the pointer from GetUpgradeData sees
        // the new curves too.
        m_upgradeData[static_cast<std::size_t>(index)]->ApplySettings(upgradeData);
    }
}

int UpgradeManager::IndexOf(const std::string& upgradeName) const {
    // Looked up with find because operator[] would insert an unknown name with index 0, making it
    // an alias of the first upgrade.
    const auto found = m_upgradeIndex.find(upgradeName);
    if (found == m_upgradeIndex.end()) {
        engine::Log::Error("Upgrade " + upgradeName + " is not registered");
        return -1;
    }
    return found->second;
}

// The pointer is borrowed: m_upgradeData keeps the ownership.
const UpgradeData* UpgradeManager::DataOf(const std::string& upgradeName) const {
    const int index = IndexOf(upgradeName);
    return index < 0 ? nullptr : m_upgradeData[static_cast<std::size_t>(index)].get();
}

int UpgradeManager::LevelOrCurrent(const std::string& upgradeName, int level) const {
    return level < 0 ? GetLevel(upgradeName) : level;
}

int UpgradeManager::GetLevel(const std::string& upgradeName) const {
    const int index = IndexOf(upgradeName);
    return index < 0 ? 0 : m_upgradeLevel[static_cast<std::size_t>(index)];
}

std::int64_t UpgradeManager::GetCost(const std::string& upgradeName, int level) const {
    // An unknown name ends here with a single log entry, as LevelOrCurrent is then not evaluated.
    // For a known upgrade at level 4, passing -1 prices level 4 and passing 0 prices level 0.
    const UpgradeData* data = DataOf(upgradeName);
    return data ? data->GetCost(LevelOrCurrent(upgradeName, level)) : 0;
}

std::string UpgradeManager::GetCostFormatted(const std::string& upgradeName, int level) const {
    const UpgradeData* data = DataOf(upgradeName);
    return data ? data->GetFormattedCost(LevelOrCurrent(upgradeName, level)) : std::string();
}

float UpgradeManager::GetValue(const std::string& upgradeName, int level) const {
    const UpgradeData* data = DataOf(upgradeName);
    if (!data) {
        return 0.0f;
    }
    const float value = data->GetValue(LevelOrCurrent(upgradeName, level), true);
    // Returns before the bounds are applied: they default to 0 and 0, which would clamp the value
    // of a non-decaying upgrade to 0.
    if (!data->CanDecay()) {
        return value;
    }
    const float decayed = value - StoredUpgradeDecay(upgradeName);
    // std::clamp is undefined when the lower bound is above the upper, so the upper is raised to
    // at least the minimum. With value 10 and bounds 2 to 8, a stored decay of 3 gives 7, 9 gives
    // 2 and 0 gives 8.
    return std::clamp(decayed, data->GetDecayMin(),
                      std::max(data->GetDecayMin(), data->GetDecayMax()));
}

std::string UpgradeManager::GetValueFormatted(const std::string& upgradeName, int level) const {
    const UpgradeData* data = DataOf(upgradeName);
    return data ? data->GetFormattedValue(LevelOrCurrent(upgradeName, level)) : std::string();
}

std::string UpgradeManager::GetName(const std::string& upgradeName) const {
    const UpgradeData* data = DataOf(upgradeName);
    return data ? data->GetName() : std::string();
}

int UpgradeManager::GetOrder(const std::string& upgradeName) const {
    const UpgradeData* data = DataOf(upgradeName);
    // The fallback of -1 is also the order that leaves a button in place.
    return data ? data->GetOrder() : -1;
}

bool UpgradeManager::IsAtLevelCap(const std::string& upgradeName) const {
    const UpgradeData* data = DataOf(upgradeName);
    return data && data->IsAtLevelCap(GetLevel(upgradeName));
}

int UpgradeManager::GetAttemptsWhilstAvailableBeforeUpgradeHint(
    const std::string& upgradeName) const {
    const UpgradeData* data = DataOf(upgradeName);
    // The fallback of -1 means that an unknown upgrade never triggers its hint.
    return data ? data->GetAttemptsWhilstAvailableBeforeUpgradeHint() : -1;
}

bool UpgradeManager::GetForceUpdateOnHint(const std::string& upgradeName) const {
    const UpgradeData* data = DataOf(upgradeName);
    return data && data->GetForceUpgradeOnHint();
}

int UpgradeManager::GetFreeUpgradeAfterUpgradingChance(const std::string& upgradeName) const {
    const UpgradeData* data = DataOf(upgradeName);
    return data ? data->GetFreeUpgradeAfterUpgradingChance() : 0;
}

int UpgradeManager::GetGamesPlayedThisBootForVideoReward(const std::string& upgradeName) const {
    const UpgradeData* data = DataOf(upgradeName);
    return data ? data->GetGamesPlayedThisBootForVideoReward() : 0;
}

bool UpgradeManager::GetFreeUpgradeAfterUpgrading(const std::string& upgradeName) const {
    const UpgradeData* data = DataOf(upgradeName);
    return data && data->GetFreeUpgradeAfterUpgrading();
}

std::shared_ptr<UpgradeData> UpgradeManager::GetUpgradeData(const std::string& upgradeName) const {
    const int index = IndexOf(upgradeName);
    return index < 0 ? nullptr : m_upgradeData[static_cast<std::size_t>(index)];
}

// The flag lives in memory only and starts as false at registration.
void UpgradeManager::SetUpgradeHintActive(const std::string& upgradeName, bool active) {
    const int index = IndexOf(upgradeName);
    if (index >= 0) {
        m_hintsActive[static_cast<std::size_t>(index)] = active;
    }
}

bool UpgradeManager::AreAllHintsActive() const {
    return std::all_of(m_hintsActive.begin(), m_hintsActive.end(), [](bool on) { return on; });
}

// Tests neither the price nor the level cap, so both are for the caller to settle beforehand.
void UpgradeManager::Upgrade(const std::string& upgradeName, bool videoReward) {
    const int index = IndexOf(upgradeName);
    if (index < 0) {
        return;
    }
    int& level = m_upgradeLevel[static_cast<std::size_t>(index)];
    // Incrementing the largest int would be undefined. At that level the number stays, but the
    // save, event and report still follow.
    if (level < std::numeric_limits<int>::max()) {
        ++level;
    }
    // The level is stored before the event is raised, so a listener that asks for the level or the
    // next cost gets the new one.
    Vorlane::SetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, level, upgradeName);
    if (UpgradeUpgraded().HasListeners()) {
        UpgradeUpgraded().Raise(upgradeName);
    }
    using QvAnalytics::Analytics::GenericEvent;
    auto event = std::make_shared<GenericEvent>(ITEM_UNLOCKED_EVENT);
    // An upgrade named "speed" that reaches level 4 is reported as "speed_4".
    event->SetStringParam(0, upgradeName + "_" + std::to_string(level));
    event->SetStringParam(1, upgradeName);
    event->SetStringParam(2, videoReward ? "reward" : "currency");
    QvCore::Facade::AnalyticsAccess& analytics = QvCore::Umbrella::Analytics();
    // The event is closed with the key that adding it returns, so it opens and ends in one step.
    analytics.CloseEventWithKey<GenericEvent>(analytics.AddEventWithKey(event));
    // Set last: during UpgradeUpgraded, GetLastUpgradeType still answers the upgrade before this
    // one.
    m_lastUpgrade = upgradeName;
}

void UpgradeManager::TryDecay(const std::string& upgradeName) {
    const UpgradeData* data = DataOf(upgradeName);
    if (!data || !data->CanDecay()) {
        return;
    }
    const float value = data->GetValue(GetLevel(upgradeName), true);
    const float stored = StoredUpgradeDecay(upgradeName);
    // The test looks at the value before the step, so the last step may pass the minimum, and
    // GetValue then clamps it. With value 10, minimum 2 and step 3, the stored decay goes 3, 6, 9
    // and stops, as 10 - 9 is not above 2.
    if (value - stored > data->GetDecayMin()) {
        Vorlane::SetFloat(BucketGameplaySubmodule::UPGRADE_DECAY, stored + data->GetDecayValue(),
                          upgradeName);
        Vorlane::Save();
    }
}

void UpgradeManager::LastUpgradePurchasedForVideo(const std::string& type) {
    // Clears the record only if no other upgrade has been bought since.
    if (m_lastUpgrade == type) {
        m_lastUpgrade.clear();
    }
}

void UpgradeManager::OnInstanceAwake() {
    using QvCore::Events::CoreEvents;
    // Both handlers capture this, so the subscriptions are kept in members and ended in OnDestroy
    // before the base class tears down.
    m_pauseSubscription = {CoreEvents::highPriorityOnApplicationPause(),
                           CoreEvents::highPriorityOnApplicationPause().Subscribe(
                               [this](bool pause) { HandlePause(pause); })};
    m_quitSubscription = {
        CoreEvents::highPriorityOnApplicationQuit(),
        CoreEvents::highPriorityOnApplicationQuit().Subscribe([this] { HandleQuit(); })};
}

void UpgradeManager::OnDestroy() {
    m_pauseSubscription.Reset();
    m_quitSubscription.Reset();
    MonoSingleton::OnDestroy();
}

void UpgradeManager::HandlePause(bool pause) {
    // Until Configure has run, a pause leaves the old stamp alone, so the time away is still there
    // for the check that Configure makes.
    if (!m_hasOfflineEarnings || !m_initialised) {
        return;
    }
    if (pause) {
        ResetOfflineTime();
    } else {
        CheckOfflineEarnings();
    }
}

void UpgradeManager::HandleQuit() {
    if (m_hasOfflineEarnings && m_initialised) {
        ResetOfflineTime();
    }
}

bool UpgradeManager::RegisterOfflineEarnings(
    const std::string& name, std::shared_ptr<UpgradeData> data,
    const QvGameSettings::GameSettings::UpgradeSettings& upgradeData,
    const ButtonSettings& videoRewardButtonSettings, int defaultLevel) {
    // Registration comes first so that a refusal leaves the current offline upgrade and its limits
    // untouched. On success the newest registration takes over the role.
    if (!Register(name, std::move(data), upgradeData, defaultLevel)) {
        return false;
    }
    m_offlineEarningsButtonSettings = videoRewardButtonSettings;
    // Whole seconds: 90500 ms becomes 90.
    m_minTimeAway = static_cast<float>(upgradeData.minTimeAway / 1000);
    m_maxTimeAway = static_cast<float>(upgradeData.maxTimeAway / 1000);
    m_hasOfflineEarnings = true;
    m_offlineEarningsKey = name;
    return true;
}

bool UpgradeManager::RegisterOfflineEarnings(const std::string& name,
                                             std::shared_ptr<UpgradeData> upgradeData,
                                             int defaultLevel) {
    if (!Register(name, std::move(upgradeData), defaultLevel)) {
        return false;
    }
    m_offlineEarningsKey = name;
    m_hasOfflineEarnings = true;
    m_minTimeAway = MIN_TIME_AWAY;
    m_maxTimeAway = MAX_TIME_AWAY;
    return true;
}

void UpgradeManager::ResetOfflineTime() {
    Vorlane::SetInt(BucketGameplaySubmodule::WHILE_AWAY_TIME_STAMP,
                    static_cast<int>(NowEpochSeconds()));
}

void UpgradeManager::CheckOfflineEarnings() {
    // Reached with no key when EnableOfflineEarnings turned the feature on without a registration.
    if (m_offlineEarningsKey.empty()) {
        engine::Log::Error("No offline earnings upgrade is registered");
        return;
    }
    const std::int64_t now = NowEpochSeconds();
    const std::int64_t stamp =
        Vorlane::GetInt(BucketGameplaySubmodule::WHILE_AWAY_TIME_STAMP, static_cast<int>(now));
    std::int64_t away = now - stamp;
    // A missing stamp gives 0 and a clock set back gives a negative time; neither exceeds a
    // minimum of 0 or more. The limit itself is excluded: with 60 s, 60 shows nothing and 61 goes
    // on.
    if (static_cast<double>(away) <= m_minTimeAway) {
        return;
    }
    // Capped only after the minimum test: 10000 s away with a maximum of 7200 counts as 7200.
    away = std::min(away, static_cast<std::int64_t>(m_maxTimeAway));
    if (OfflineEarningsPopUp::IsShowing()) {
        return;
    }
    // Uses the upgrade's current level, with any stored decay taken off.
    const float perMinute = GetValue(m_offlineEarningsKey);
    // A negative amount marks a payout that cannot be made, so it is ruled out before a pop-up is
    // opened.
    if (OfflineEarningsPopUp::AmountFor(away, perMinute) < 0) {
        engine::Log::Warning("Offline earnings of " + std::to_string(perMinute) +
                             " a minute are not paid");
        return;
    }
    OfflineEarningsPopUp* popup =
        QvCore::UI::PopUpBase::ShowPopup<OfflineEarningsPopUp>(OfflineEarningsPopUp::PREFAB_NAME);
    if (!popup) {
        engine::Log::Error(std::string("The offline earnings pop-up ") +
                           OfflineEarningsPopUp::PREFAB_NAME + " could not be shown");
        return;
    }
    // Null when no button settings were registered; otherwise the pointer refers to this manager's
    // own member.
    popup->Configure(away, perMinute,
                     m_offlineEarningsButtonSettings ? &*m_offlineEarningsButtonSettings : nullptr);
}

void UpgradeManager::Configure() {
    // Set before the event so that listeners find IsConfigured true. The offline check also comes
    // first, so its pop-up is requested before they run.
    m_initialised = true;
    if (m_hasOfflineEarnings) {
        CheckOfflineEarnings();
    }
    if (Configured().HasListeners()) {
        Configured().Raise();
    }
}

}  // namespace QvGameplay
