#pragma once

#include <string>

#include "core/ui/UIAnimator.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace QvGameplay {

class InventoryItemData;
class PopUpProgressReward;

// The progress-reward pop-up's fill view: after LERP_WAIT it fills the item's bar from its saved
// percent by the level's increase (at most to 100) over fillLerpTime of real time with a MEDIUM
// haptic every 0.1 s, saves the percent, and reports to the pop-up: full after a 15-pulse burst,
// the target sound and the "Unlocked" state; otherwise at once, playing "StillLocked". Main
// thread.
class ProgressRewardItem final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(ProgressRewardItem, "QvGameplay.ProgressRewardItem")
public:
    static constexpr const char* UNLOCKED_ANIM = "Unlocked";
    static constexpr const char* STILL_LOCKED_ANIM = "StillLocked";
    static constexpr float LERP_WAIT = 0.5f;
    static constexpr float HAPTICS_EVERY_X_SECONDS = 0.1f;
    static constexpr int HAPTIC_BURST_PULSES = 15;

    ProgressRewardItem() = default;
    ProgressRewardItem(const ProgressRewardItem& other);
    static void Reflect(engine::TypeBuilder<ProgressRewardItem>& t);

    void Config(const InventoryItemData& item, int levelForOverride, PopUpProgressReward& popup);
    float CurrentProgress() const { return m_currentProgress; }

    engine::Ref<engine::Image> m_displayImage;
    engine::Ref<engine::Image> m_fillImageDisplay;
    engine::Ref<engine::Image> m_fillImageBar;
    engine::Ref<engine::Text> m_progressDisplayText;
    engine::Ref<QvCore::UI::UIAnimator> m_uiAnimator;
    std::string m_percentageFormat = "{0}%";

private:
    engine::Routine IncreasePercentageCoroutine();
    void ShowProgress();
    void ReportUnlocked();

    engine::Ref<PopUpProgressReward> m_progressRewardPopup;
    std::string m_itemClientID;
    float m_currentProgress = 0.0f;
    int m_levelForOverride = 0;
};

}  // namespace QvGameplay
