/*
 * Decides whether a finished level brings up the progress-reward pop-up, and keeps each item's
 * percent in the save data. TryDoUnlockFlow checks the shop, the pop-up and the settings, takes an
 * item and hands it to the pop-up with the callback. The rules are read in Init and again at each
 * settings update; until there are some, levels add nothing. Static events carry the fill's
 * progress to listeners, so those need no manager instance.
 */
#include "metagame/progressrewards/ProgressRewardManager.h"

#include <algorithm>
#include <cmath>

#include "core/events/GameSettingsEvents.h"
#include "core/facade/Vorlane.h"
#include "core/savedata/ProjectBuckets.h"
#include "core/ui/PopUpBase.h"
#include "metagame/cosmetics/CosmeticManager.h"
#include "metagame/inventory/InventoryItemData.h"
#include "metagame/progressrewards/PopUpProgressReward.h"

namespace QvGameplay {

// Built on first use, so a listener may subscribe before any manager exists. The two events below
// work the same way.
ProgressRewardManager::FillStartedEvent& ProgressRewardManager::ItemFillStartedEvent() {
    static FillStartedEvent event;
    return event;
}

ProgressRewardManager::FillEndedEvent& ProgressRewardManager::ItemFillEndedEvent() {
    static FillEndedEvent event;
    return event;
}

ProgressRewardManager::AtTargetEvent& ProgressRewardManager::ItemAtTargetPercent() {
    static AtTargetEvent event;
    return event;
}

void ProgressRewardManager::SendItemFillStartedEvent() {
    if (ItemFillStartedEvent().HasListeners()) {
        ItemFillStartedEvent().Raise();
    }
}

void ProgressRewardManager::SendItemFillEndedEvent(const std::string& clientID, bool unlocked) {
    if (ItemFillEndedEvent().HasListeners()) {
        ItemFillEndedEvent().Raise(clientID, unlocked);
    }
}

void ProgressRewardManager::SendItemAtTargetPercent(const std::string& clientID) {
    if (ItemAtTargetPercent().HasListeners()) {
        ItemAtTargetPercent().Raise(clientID);
    }
}

void ProgressRewardManager::Init() {
    m_settingsUpdated = QvGameSettings::GameSettingsEvents::GameSettingsUpdated().Subscribe(
        [this] { ReadSettings(); });
    // Reads the settings now and does not wait for the first update event.
    ReadSettings();
}

void ProgressRewardManager::OnDestroy() {
    QvGameSettings::GameSettingsEvents::GameSettingsUpdated().Unsubscribe(m_settingsUpdated);
    MonoSingleton::OnDestroy();
}

void ProgressRewardManager::ReadSettings() {
    if (s_settings) {
        ApplySettings(s_settings());
    }
}

IProgressRewardable* ProgressRewardManager::Shop() {
    if (!m_shopChosen) {
        // Set before the search, so it runs once even if it finds nothing. A shop component on
        // this object wins over the CosmeticManager.
        m_shopChosen = true;
        for (const auto& component : GetGameObject()->GetAllComponents()) {
            if (dynamic_cast<IProgressRewardable*>(component.get())) {
                m_progressRewardable = component.get();
                break;
            }
        }
        if (!m_progressRewardable) {
            m_progressRewardable = CosmeticManager::Instance();
        }
    }
    // Looked up and cast on each call, so callers must be ready for null.
    return dynamic_cast<IProgressRewardable*>(m_progressRewardable.Get());
}

int ProgressRewardManager::GetDefaultReward() const {
    return m_rules ? std::max(m_rules->progressTowardsRewardDefault, 0) : 0;
}

int ProgressRewardManager::GetRewardIncreaseForLevel(int levelCompletionIndex) const {
    if (m_rules) {
        const std::vector<std::int32_t>& overrides = m_rules->progressTowardsRewardOverride;
        // An override of 0 counts, while a negative one falls back to the default. With overrides
        // 30, -1, 0 and a default of 20, levels 0 to 3 add 30, 20, 0 and 20.
        if (levelCompletionIndex >= 0 &&
            levelCompletionIndex < static_cast<int>(overrides.size()) &&
            overrides[static_cast<std::size_t>(levelCompletionIndex)] >= 0) {
            return overrides[static_cast<std::size_t>(levelCompletionIndex)];
        }
    }
    return GetDefaultReward();
}

// Counts the levels needed to fill the reward at this index, all earlier ones included. With no
// overrides and a default of 30, each reward takes four levels (30, 60, 90, 120), so index 0 gives
// 4 and index 1 gives 8. The extra 20 is not carried over, and a negative index gives 0.
int ProgressRewardManager::GetUnlockByIndex(int index) const {
    const int overrideCount =
        m_rules ? static_cast<int>(m_rules->progressTowardsRewardOverride.size()) : 0;
    const bool defaultAdds = GetDefaultReward() > 0;
    int level = 0;
    for (int reward = 0; reward <= index; ++reward) {
        std::int64_t sum = 0;
        do {
            // Past the overrides a default of 0 can no longer raise the sum, so the loop would run
            // forever without this exit.
            if (level >= overrideCount && !defaultAdds) {
                return NEVER;
            }
            sum += GetRewardIncreaseForLevel(level);
            ++level;
        } while (sum < TARGET_PERCENT);
    }
    return level;
}

float ProgressRewardManager::GetRewardProgressFromClientID(const std::string& clientID) {
    const float saved =
        Vorlane::GetFloat(BucketGameplaySubmodule::PROGRESS_REWARD_CURRENT_PERCENT, 0.0f, clientID);
    // A saved value that is negative, infinite or not a number counts as 0, so it cannot reach the
    // bar or the target check.
    return std::isfinite(saved) && saved > 0.0f ? saved : 0.0f;
}

void ProgressRewardManager::SetNewProgressForClientID(const std::string& clientID, float progress) {
    Vorlane::SetFloat(BucketGameplaySubmodule::PROGRESS_REWARD_CURRENT_PERCENT, progress, clientID);
}

bool ProgressRewardManager::HasProgressedEnoughToUnlock(const std::string& clientID) {
    return GetRewardProgressFromClientID(clientID) >= static_cast<float>(TARGET_PERCENT);
}

// Needs a shop, which TryDoUnlockFlow has checked. May change the shop's state: a next item
// already at 100 percent is skipped and the one after it is taken.
const InventoryItemData* ProgressRewardManager::TakeItemToFill() {
    IProgressRewardable* shop = Shop();
    const InventoryItemData* item = shop->GetNextProgressRewardUnlock();
    if (item && HasProgressedEnoughToUnlock(item->clientID)) {
        // Copied so that the id is at hand for both calls without reading the item again after the
        // shop has moved on.
        const std::string passedOver = item->clientID;
        shop->SkipItemWithClientId(passedOver);
        UserSkippedReward(passedOver);
        item = shop->GetNextProgressRewardUnlock();
    }
    return item;
}

void ProgressRewardManager::TryDoUnlockFlow(int levelForOverride, ResultCallback callback) {
    // Uses the callback by reference, so it may only run before the callback is moved into the
    // pop-up at the end.
    const auto notShown = [&callback] {
        if (callback) {
            callback(Result::PopupNotShown);
        }
    };
    IProgressRewardable* shop = Shop();
    if (!shop || shop->HasUnlockedAllProgressRewardItems()) {
        notShown();
        return;
    }
    // Checked before TakeItemToFill: the item on show may already be saved at 100 percent and
    // would be passed over while still on offer. This return does not run the callback.
    if (PopUpProgressReward::IsShowing()) {
        return;
    }
    // Also ahead of TakeItemToFill, so that a disabled feature skips no items in the shop.
    if (!IsEnabled()) {
        notShown();
        return;
    }
    const InventoryItemData* item = TakeItemToFill();
    if (!item) {
        notShown();
        return;
    }
    auto* popup =
        QvCore::UI::PopUpBase::ShowPopup<PopUpProgressReward>(PopUpProgressReward::PREFAB_NAME);
    if (!popup) {
        notShown();
        return;
    }
    popup->Config(levelForOverride, std::move(callback), *item);
}

}  // namespace QvGameplay
