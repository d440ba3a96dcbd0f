/*
 * Runs one reward offer from Config to its result callback. Config shows the item and hands
 * control to the fill view, which comes back through ProgressFlowComplete with the outcome. From
 * there the flow either waits and closes, or offers the item through an ad, or hands it out
 * directly. Timers, the ad's callback and button presses can arrive in different orders, so each
 * ending goes through ClaimEnding, and m_ended lets the first one through.
 */
#include "metagame/progressrewards/PopUpProgressReward.h"

#include "core/facade/Vorlane.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "metagame/inventory/InventoryItemData.h"
#include "metagame/progressrewards/ProgressRewardAnalytics.h"
#include "metagame/progressrewards/ProgressRewardItem.h"

namespace QvGameplay {
namespace {

constexpr float kStillLockedDefaultSeconds = 2.0f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

// The rules give times in milliseconds: 1500 becomes 1.5, and zero or less becomes 0.
float Seconds(std::int64_t milliseconds) {
    return milliseconds > 0 ? static_cast<float>(milliseconds) / 1000.0f : 0.0f;
}

}  // namespace

// The item id, callback, routine handle and m_ended are not copied, so a copy begins with an
// unended flow and needs its own Config.
PopUpProgressReward::PopUpProgressReward(const PopUpProgressReward& other)
    : PopUpBase(other),
      m_progressRewardItem(other.m_progressRewardItem),
      m_rewardedVideoButton(other.m_rewardedVideoButton),
      m_noThanksButton(other.m_noThanksButton),
      m_rewardAdSuccessCloseDelayInSeconds(other.m_rewardAdSuccessCloseDelayInSeconds),
      m_iconImage(other.m_iconImage) {}

void PopUpProgressReward::Reflect(engine::TypeBuilder<PopUpProgressReward>& t) {
    t.Field("m_progressRewardItem", &PopUpProgressReward::m_progressRewardItem)
        .Field("m_rewardedVideoButton", &PopUpProgressReward::m_rewardedVideoButton)
        .Field("m_noThanksButton", &PopUpProgressReward::m_noThanksButton)
        .Field("m_rewardAdSuccessCloseDelayInSeconds",
               &PopUpProgressReward::m_rewardAdSuccessCloseDelayInSeconds)
        .Field("m_iconImage", &PopUpProgressReward::m_iconImage)
        .Method("OnRewardVideoClicked", &PopUpProgressReward::OnRewardVideoClicked)
        .Method("OnNoThanksPressed", &PopUpProgressReward::OnNoThanksPressed);
}

const ProgressRewardRules& PopUpProgressReward::Rules() const {
    // Stands in when there is no manager or no rules yet. Being static, it outlives the call, so
    // the returned reference stays valid.
    static const ProgressRewardRules none;
    const ProgressRewardManager* manager = ProgressRewardManager::Instance();
    return manager && manager->Rules() ? *manager->Rules() : none;
}

void PopUpProgressReward::Config(int levelForOverride,
                                 ProgressRewardManager::ResultCallback callback,
                                 const InventoryItemData& item) {
    // The callback and id are stored before the fill view is started, because the later steps that
    // award, skip and close read them from the members.
    m_levelCompleteCallback = std::move(callback);
    m_itemClientID = item.clientID;
    s_isShowing = true;
    SetShown(m_noThanksButton, false);
    SetShown(m_rewardedVideoButton, false);
    if (engine::Image* icon = m_iconImage.Get()) {
        icon->SetSprite(item.displayImage);
    }
    if (ProgressRewardItem* fill = m_progressRewardItem.Get()) {
        fill->Config(item, levelForOverride, *this);
    } else {
        // With no fill view nothing would report back, so the flow goes on as still locked and the
        // callback still gets its result.
        ProgressFlowComplete(false);
    }
}

void PopUpProgressReward::ProgressFlowComplete(bool hasUnlocked) {
    const ProgressRewardRules& rules = Rules();
    if (!hasUnlocked) {
        // A time of zero or less means the two-second default, not an instant close.
        const float wait = rules.stillLockedContinueTime > 0
                               ? Seconds(rules.stillLockedContinueTime)
                               : kStillLockedDefaultSeconds;
        StartRoutine(StillLockedFlow(wait));
        return;
    }
    SetShown(m_rewardedVideoButton, true);
    Vorlane::IncreaseRewardAdOfferedCount();
    ProgressRewardManager::SendItemAtTargetPercent(m_itemClientID);
    if (rules.useRewardAd) {
        // The handle is kept so that AwardItem can stop the delay if the item is handed out first.
        m_missOutCoroutine = StartRoutine(NoThanksDelay(Seconds(rules.timeBeforeNoThanksShown)));
    } else {
        SetShown(m_rewardedVideoButton, false);
        // With no ad to watch, the item is handed out at once. This claims the ending, so a
        // no-thanks press afterwards does nothing.
        AwardItem();
        SetShown(m_noThanksButton, true);
    }
}

engine::Routine PopUpProgressReward::StillLockedFlow(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (ClaimEnding()) {
        CloseAndTryCallback(Result::RewardInProgress);
    }
}

engine::Routine PopUpProgressReward::NoThanksDelay(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    SetShown(m_noThanksButton, true);
}

// Gives true to the first caller and false to later ones, as m_ended is not set back. Call it
// before any effect that must happen once, such as an unlock or a skip.
bool PopUpProgressReward::ClaimEnding() {
    if (m_ended) {
        return false;
    }
    m_ended = true;
    return true;
}

void PopUpProgressReward::OnRewardVideoClicked() {
    // Tests m_ended without claiming it, so no-thanks can still end the flow if the ad never
    // completes. The claim is made in AwardItem, once the ad's callback runs.
    if (m_ended) {
        return;
    }
    Vorlane::ShowRewardAd(Rules().adLocation, [this] { OnRewardVideoComplete(); });
}

void PopUpProgressReward::AwardItem() {
    if (!ClaimEnding()) {
        return;
    }
    ProgressRewardManager* manager = ProgressRewardManager::Instance();
    IProgressRewardable* shop = manager ? manager->Shop() : nullptr;
    // Without a shop or an item id nothing is unlocked, but the event is still sent and the pop-up
    // still closes.
    if (shop && !m_itemClientID.empty()) {
        shop->UnlockItemWithClientId(m_itemClientID, Rules().equipAfterRV);
    }
    SendAnalytics(m_itemClientID, true);
    // A delay still running would bring the no-thanks button back while the pop-up waits to close.
    StopRoutine(m_missOutCoroutine);
    for (engine::Button* button : GetGameObject()->GetComponentsInChildren<engine::Button>(true)) {
        button->SetInteractable(false);
        button->GetGameObject()->SetActive(false);
    }
    // CloseAfter makes no claim of its own, since AwardItem already holds the ending.
    StartRoutine(CloseAfter(m_rewardAdSuccessCloseDelayInSeconds, Result::AdRewardShown));
}

engine::Routine PopUpProgressReward::CloseAfter(float seconds, Result result) {
    co_await engine::WaitForSeconds(seconds);
    CloseAndTryCallback(result);
}

void PopUpProgressReward::OnNoThanksPressed() {
    if (!ClaimEnding()) {
        return;
    }
    SendAnalytics(m_itemClientID, false);
    ProgressRewardManager* manager = ProgressRewardManager::Instance();
    if (IProgressRewardable* shop = manager ? manager->Shop() : nullptr) {
        shop->SkipItemWithClientId(m_itemClientID);
    }
    ProgressRewardManager::UserSkippedReward(m_itemClientID);
    CloseAndTryCallback(Result::RewardRejected);
}

void PopUpProgressReward::SendAnalytics(const std::string& clientID, bool rewarded) {
    ProgressRewardAnalytics(clientID, rewarded).Close();
}

void PopUpProgressReward::CloseAndTryCallback(Result result) {
    // The callback is moved to a local and the member cleared before the call, so code that comes
    // back here from inside the callback cannot run it twice. An empty callback is skipped and the
    // pop-up still closes.
    if (ProgressRewardManager::ResultCallback callback = std::move(m_levelCompleteCallback)) {
        m_levelCompleteCallback = nullptr;
        callback(result);
    }
    Close();
}

void PopUpProgressReward::OnDestroy() {
    // Cleared on destruction, not in CloseAndTryCallback, so IsShowing stays true until the object
    // is torn down.
    s_isShowing = false;
    PopUpBase::OnDestroy();
}

}  // namespace QvGameplay
