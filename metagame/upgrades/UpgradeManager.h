#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/utils/MonoSingleton.h"
#include "metagame/upgrades/UpgradeData.h"
#include "settings/groups/GameplayGroups.h"

namespace QvGameplay {

// Named upgrades bought with coins: each has a saved level, a cost for the next level and a value
// per level from its UpgradeData. Levels and the stored decay are saved in the gameplay
// meta-game bucket under the upgrade's name. Every by-name operation needs a registered name: an
// unknown one is logged as an error and answers the empty result (level 0, cost and value 0).
// Where an operation takes a level, a negative level means the upgrade's current level. Spends
// nothing: callers pay before Upgrade.
//
// One upgrade may be the offline-earnings upgrade: its value is the coin income per minute away.
// Once configured, the manager stamps the time (epoch seconds, "while_away_time_stamp") when the
// application pauses or quits, before the save buckets are written, and on resume (and at
// Configure) shows the offline-earnings pop-up when the time away since the stamp is above the
// minimum; the pop-up's payout moves the stamp. Main thread.
class UpgradeManager final : public QvCore::Utils::MonoSingleton<UpgradeManager> {
    ENGINE_COMPONENT(UpgradeManager, "QvGameplay.UpgradeManager")
public:
    static constexpr float MIN_TIME_AWAY = 60.0f;
    static constexpr float MAX_TIME_AWAY = 7200.0f;
    static constexpr int MAX_CHANCE_FREE_UPGRADE = 100;
    static constexpr const char* ITEM_UNLOCKED_EVENT = "item_unlocked";

    // Raised with the upgrade's name after each level bought.
    static QvCore::Events::Event<std::string>& UpgradeUpgraded();
    static QvCore::Events::Event<>& Configured();

    using ButtonSettings = QvGameSettings::GameSettings::VideoRewardButtonSettings;

    UpgradeManager() = default;
    // The copy has no upgrades and is not configured.
    UpgradeManager(const UpgradeManager& other) : MonoSingleton(other) {}

    // Adds the name with its saved level (defaultLevel when none, or when the saved one is below
    // 0). False, logged and nothing changed for a name already registered or no data.
    bool Register(const std::string& name, std::shared_ptr<UpgradeData> upgradeData,
                  int defaultLevel);
    // The asset's curves replaced from the remote group first.
    bool Register(const std::string& name, std::shared_ptr<UpgradeData> data,
                  const QvGameSettings::GameSettings::UpgradeSettings& upgradeData,
                  int defaultLevel);
    // Registers from the remote group as the offline-earnings upgrade, with the payout buttons'
    // settings and the group's minimum and maximum time away (milliseconds, taken in whole
    // seconds). Nothing changes when the registration is refused.
    bool RegisterOfflineEarnings(const std::string& name, std::shared_ptr<UpgradeData> data,
                                 const QvGameSettings::GameSettings::UpgradeSettings& upgradeData,
                                 const ButtonSettings& videoRewardButtonSettings, int defaultLevel);
    // From the asset, away between 60 s and 7200 s; the pop-up then pays through its continue
    // button only.
    bool RegisterOfflineEarnings(const std::string& name, std::shared_ptr<UpgradeData> upgradeData,
                                 int defaultLevel);
    void EnableOfflineEarnings(bool enabled) { m_hasOfflineEarnings = enabled; }
    // Writes the current epoch seconds to the stamp.
    static void ResetOfflineTime();
    // Shows the offline-earnings pop-up when away (now less the stamp, the stamp reading now
    // when absent) is above the minimum and no such pop-up is showing; away is capped at the
    // maximum. Leaves the stamp.
    void CheckOfflineEarnings();

    // Replaces the registered asset's curves from a new group; the level stays.
    void UpdateUpgrade(const std::string& name,
                       const QvGameSettings::GameSettings::UpgradeSettings& upgradeData);

    int GetLevel(const std::string& upgradeName) const;
    std::int64_t GetCost(const std::string& upgradeName, int level = -1) const;
    std::string GetCostFormatted(const std::string& upgradeName, int level = -1) const;
    // The capped value less the stored decay, within the decay bounds when the upgrade decays.
    float GetValue(const std::string& upgradeName, int level = -1) const;
    // The uncapped value's text, without stored decay.
    std::string GetValueFormatted(const std::string& upgradeName, int level = -1) const;
    std::string GetName(const std::string& upgradeName) const;
    int GetOrder(const std::string& upgradeName) const;
    bool IsAtLevelCap(const std::string& upgradeName) const;
    int GetAttemptsWhilstAvailableBeforeUpgradeHint(const std::string& upgradeName) const;
    bool GetForceUpdateOnHint(const std::string& upgradeName) const;
    int GetFreeUpgradeAfterUpgradingChance(const std::string& upgradeName) const;
    int GetGamesPlayedThisBootForVideoReward(const std::string& upgradeName) const;
    bool GetFreeUpgradeAfterUpgrading(const std::string& upgradeName) const;
    std::shared_ptr<UpgradeData> GetUpgradeData(const std::string& upgradeName) const;

    void SetUpgradeHintActive(const std::string& upgradeName, bool active);
    // True when every registered upgrade's hint is active, also when none is registered.
    bool AreAllHintsActive() const;

    // One level more, saved; raises UpgradeUpgraded and reports "item_unlocked".
    void Upgrade(const std::string& upgradeName, bool videoReward);
    // One decay step while the value less the stored decay is above the minimum; saved at once.
    void TryDecay(const std::string& upgradeName);
    const std::string& GetLastUpgradeType() const { return m_lastUpgrade; }
    void LastUpgradePurchasedForVideo(const std::string& type);

    // Ends the set-up: the offline check when offline earnings are on, then Configured.
    void Configure();
    bool IsConfigured() const { return m_initialised; }

protected:
    void OnInstanceAwake() override;
    void OnDestroy() override;

private:
    void HandlePause(bool pause);
    void HandleQuit();
    // The index of a registered name; -1, logged, for any other.
    int IndexOf(const std::string& upgradeName) const;
    const UpgradeData* DataOf(const std::string& upgradeName) const;
    int LevelOrCurrent(const std::string& upgradeName, int level) const;

    std::map<std::string, int> m_upgradeIndex;
    std::vector<int> m_upgradeLevel;
    std::vector<std::shared_ptr<UpgradeData>> m_upgradeData;
    std::vector<bool> m_hintsActive;
    std::string m_offlineEarningsKey;
    bool m_hasOfflineEarnings = false;
    float m_minTimeAway = MIN_TIME_AWAY;
    float m_maxTimeAway = MAX_TIME_AWAY;
    std::optional<ButtonSettings> m_offlineEarningsButtonSettings;
    bool m_initialised = false;
    std::string m_lastUpgrade;
    QvCore::Events::ScopedSubscription m_pauseSubscription;
    QvCore::Events::ScopedSubscription m_quitSubscription;
};

}  // namespace QvGameplay
