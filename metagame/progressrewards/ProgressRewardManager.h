#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/utils/MonoSingleton.h"
#include "engine/object/Ref.h"
#include "metagame/progressrewards/IProgressRewardable.h"

namespace QvGameplay {

// The remote group progressRewardSettings.
struct ProgressRewardRules {
    // Percent added per completed level.
    std::int32_t progressTowardsRewardDefault = 0;
    // Percent for the level at that index; a negative entry uses the default.
    std::vector<std::int32_t> progressTowardsRewardOverride;
    std::int64_t fillLerpTime = 0;  // ms
    bool isEnabled = false;
    bool useRewardAd = false;
    std::string adLocation;
    std::int64_t timeBeforeNoThanksShown = 0;  // ms
    std::int64_t stillLockedContinueTime = 0;  // ms; 0 or less: 2000
    bool equipAfterRV = true;
};

// The progress-reward rules and flow: each completed level fills a bar towards the shop's next
// reward item (percent saved per item), and at 100 % the pop-up offers the item. The shop is the
// IProgressRewardable component on the manager's own object, else the cosmetics manager. Main
// thread.
class ProgressRewardManager final : public QvCore::Utils::MonoSingleton<ProgressRewardManager> {
    ENGINE_COMPONENT(ProgressRewardManager, "QvGameplay.ProgressRewardManager")
public:
    static constexpr int TARGET_PERCENT = 100;
    // What GetUnlockByIndex answers when the bar can never fill.
    static constexpr int NEVER = -1;

    // How a flow ended, as its callback hears it.
    enum class Result {
        AdRewardShown = 0,
        RewardRejected = 1,
        RewardInProgress = 2,
        PopupNotShown = 3
    };
    using ResultCallback = std::function<void(Result)>;

    using FillStartedEvent = QvCore::Events::Event<>;
    using FillEndedEvent = QvCore::Events::Event<const std::string&, bool>;
    using AtTargetEvent = QvCore::Events::Event<const std::string&>;
    static FillStartedEvent& ItemFillStartedEvent();
    static FillEndedEvent& ItemFillEndedEvent();
    static AtTargetEvent& ItemAtTargetPercent();
    // Each raises its event only when it has listeners.
    static void SendItemFillStartedEvent();
    static void SendItemFillEndedEvent(const std::string& clientID, bool unlocked);
    static void SendItemAtTargetPercent(const std::string& clientID);

    // Reads the remote group progressRewardSettings of the current settings document; nullopt
    // when the document has none.
    using SettingsSource = std::function<std::optional<ProgressRewardRules>()>;

    // The program sets it at start-up; the manager applies what it reads at its wake and at
    // every settings update.
    static void SetSettingsSource(SettingsSource source) { s_settings = std::move(source); }

    // The rules in force; without them every increase is 0 and the kit is off.
    void ApplySettings(std::optional<ProgressRewardRules> rules) { m_rules = std::move(rules); }
    const std::optional<ProgressRewardRules>& Rules() const { return m_rules; }

    // Starts the flow after a level: the pop-up fills the next reward item by the level's
    // increase. The callback hears PopupNotShown at once when the shop has nothing to offer, the
    // kit is off or the pop-up cannot show; nothing when the pop-up is already showing.
    void TryDoUnlockFlow(int levelForOverride, ResultCallback callback);
    bool IsEnabled() const { return m_rules && m_rules->isEnabled; }
    // The shop: the IProgressRewardable component on this object, else the cosmetics manager;
    // chosen at first need.
    IProgressRewardable* Shop();

    // The override for this level when there is one and it is 0 or more, else the default;
    // never below 0.
    int GetRewardIncreaseForLevel(int levelCompletionIndex) const;
    int GetDefaultReward() const;
    // The number of completed levels after which the reward at `index` of the reward list
    // arrives, each reward filling from 0: 0 for a negative index, NEVER when the increases
    // stop adding before the bar is full.
    int GetUnlockByIndex(int index) const;

    // Saved percent of the item; a saved NaN or negative value reads 0.
    static float GetRewardProgressFromClientID(const std::string& clientID);
    static void SetNewProgressForClientID(const std::string& clientID, float progress);
    static bool HasProgressedEnoughToUnlock(const std::string& clientID);
    static void UserSkippedReward(const std::string& clientID) {
        SetNewProgressForClientID(clientID, 0.0f);
    }

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void ReadSettings();
    // The shop's next item; one found already full is passed over (skipped, back to 0) first.
    const InventoryItemData* TakeItemToFill();

    static inline SettingsSource s_settings;

    std::optional<ProgressRewardRules> m_rules;
    engine::Ref<engine::Component> m_progressRewardable;
    bool m_shopChosen = false;
    QvCore::Events::Subscription m_settingsUpdated;
};

}  // namespace QvGameplay
