#pragma once

#include <string>

#include "core/ui/PopUpBase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTexture.h"
#include "metagame/progressrewards/ProgressRewardManager.h"

namespace QvGameplay {

class InventoryItemData;
class ProgressRewardItem;

// The progress-reward pop-up: its fill view fills the item's bar by the level's increase; still
// locked, it closes after stillLockedContinueTime with RewardInProgress; full, it offers the item
// (the rewarded-video button, then a no-thanks button) and ends with AdRewardShown when the item
// is handed out or RewardRejected when it is passed over. The first of those ends the flow: its
// callback runs once. Only one shows at a time. Main thread.
class PopUpProgressReward final : public QvCore::UI::PopUpBase {
    ENGINE_COMPONENT(PopUpProgressReward, "QvGameplay.PopUpProgressReward")
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/PopUpProgressReward";
    static constexpr float CONTINUE_DELAY = 2.0f;
    using Result = ProgressRewardManager::Result;

    static bool IsShowing() { return s_isShowing; }

    PopUpProgressReward() = default;
    PopUpProgressReward(const PopUpProgressReward& other);
    static void Reflect(engine::TypeBuilder<PopUpProgressReward>& t);

    void Config(int levelForOverride, ProgressRewardManager::ResultCallback callback,
                const InventoryItemData& item);
    // The fill view's end: still locked, or full and to be offered.
    void ProgressFlowComplete(bool hasUnlocked);
    void OnRewardVideoClicked();
    void OnRewardVideoComplete() { AwardItem(); }
    void OnNoThanksPressed();
    // Hands the item out, then closes with AdRewardShown after the success delay.
    void AwardItem();

    const std::string& ItemClientID() const { return m_itemClientID; }
    ProgressRewardItem* FillView() const { return m_progressRewardItem.Get(); }

    engine::Ref<ProgressRewardItem> m_progressRewardItem;
    engine::Ref<engine::GameObject> m_rewardedVideoButton;
    engine::Ref<engine::GameObject> m_noThanksButton;
    float m_rewardAdSuccessCloseDelayInSeconds = 1.0f;
    engine::Ref<engine::Image> m_iconImage;

protected:
    void OnDestroy() override;

private:
    static void SendAnalytics(const std::string& clientID, bool rewarded);
    // Claims the flow's one ending; false when another ending came first.
    bool ClaimEnding();
    engine::Routine StillLockedFlow(float seconds);
    engine::Routine NoThanksDelay(float seconds);
    engine::Routine CloseAfter(float seconds, Result result);
    void CloseAndTryCallback(Result result);
    const ProgressRewardRules& Rules() const;

    static inline bool s_isShowing = false;

    std::string m_itemClientID;
    engine::RoutineHandle m_missOutCoroutine;
    ProgressRewardManager::ResultCallback m_levelCompleteCallback;
    bool m_ended = false;
};

}  // namespace QvGameplay
