/*
 * Animates one item's percent from its saved value to the value after this level. Config loads and
 * draws the saved percent, then starts the coroutine that advances it, redrawing through
 * ShowProgress at each step. When the bar stops, the coroutine saves the percent, announces the
 * end of the fill and only then tells the pop-up whether the item is full. The pop-up waits for
 * that report, so each path through the coroutine has to lead to it.
 */
#include "metagame/progressrewards/ProgressRewardItem.h"

#include <algorithm>
#include <cmath>

#include "core/facade/CompositeFormat.h"
#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "metagame/inventory/InventoryItemData.h"
#include "metagame/progressrewards/PopUpProgressReward.h"
#include "metagame/progressrewards/ProgressRewardManager.h"
#include "services/audio/AudioSoundList.h"

namespace QvGameplay {

// The pop-up, item id, percent and level stay at their defaults, so a copy shows no item until its
// own Config.
ProgressRewardItem::ProgressRewardItem(const ProgressRewardItem& other)
    : BaseBehaviour(other),
      m_displayImage(other.m_displayImage),
      m_fillImageDisplay(other.m_fillImageDisplay),
      m_fillImageBar(other.m_fillImageBar),
      m_progressDisplayText(other.m_progressDisplayText),
      m_uiAnimator(other.m_uiAnimator),
      m_percentageFormat(other.m_percentageFormat) {}

void ProgressRewardItem::Reflect(engine::TypeBuilder<ProgressRewardItem>& t) {
    t.Field("m_displayImage", &ProgressRewardItem::m_displayImage)
        .Field("m_fillImageDisplay", &ProgressRewardItem::m_fillImageDisplay)
        .Field("m_fillImageBar", &ProgressRewardItem::m_fillImageBar)
        .Field("m_progressDisplayText", &ProgressRewardItem::m_progressDisplayText)
        .Field("m_uiAnimator", &ProgressRewardItem::m_uiAnimator)
        .Field("m_percentageFormat", &ProgressRewardItem::m_percentageFormat);
}

void ProgressRewardItem::Config(const InventoryItemData& item, int levelForOverride,
                                PopUpProgressReward& popup) {
    m_progressRewardPopup = &popup;
    m_itemClientID = item.clientID;
    m_levelForOverride = levelForOverride;
    m_currentProgress = ProgressRewardManager::GetRewardProgressFromClientID(m_itemClientID);
    if (engine::Image* image = m_displayImage.Get()) {
        image->SetSprite(item.displayImage);
    }
    // Drawn before the coroutine starts, so the saved percent is on screen during the opening
    // wait.
    ShowProgress();
    StartRoutine(IncreasePercentageCoroutine());
}

void ProgressRewardItem::ShowProgress() {
    if (engine::Text* text = m_progressDisplayText.Get()) {
        // Only the text is rounded: 33.4 reads as 33, while the bar is filled to 0.334.
        const long shown = std::lrint(m_currentProgress);
        text->SetText(QvCore::Facade::FormatComposite(m_percentageFormat, {std::to_string(shown)}));
    }
    const float fraction =
        m_currentProgress / static_cast<float>(ProgressRewardManager::TARGET_PERCENT);
    if (engine::Image* bar = m_fillImageBar.Get()) {
        bar->SetFillAmount(fraction);
    }
    if (engine::Image* display = m_fillImageDisplay.Get()) {
        // This image empties as the bar fills: at 30 percent the bar is at 0.3 and this one at
        // 0.7.
        display->SetFillAmount(1.0f - fraction);
    }
}

engine::Routine ProgressRewardItem::IncreasePercentageCoroutine() {
    co_await engine::WaitForSecondsRealtime(LERP_WAIT);
    ProgressRewardManager::SendItemFillStartedEvent();
    const ProgressRewardManager* manager = ProgressRewardManager::Instance();
    const float target = static_cast<float>(ProgressRewardManager::TARGET_PERCENT);
    const float start = m_currentProgress;
    const float increase =
        manager ? static_cast<float>(manager->GetRewardIncreaseForLevel(m_levelForOverride)) : 0.0f;
    // Anything past the target is dropped: 80 plus 35 ends at 100, not 115.
    const float end = std::min(start + increase, target);
    const std::int64_t lerpMs = manager && manager->Rules() ? manager->Rules()->fillLerpTime : 0;
    const float duration = lerpMs > 0 ? static_cast<float>(lerpMs) / 1000.0f : 0.0f;
    float elapsed = 0.0f;
    int hapticsDone = 0;
    // With no fill time the bar jumps to its end. The loop below is then skipped, which also
    // avoids a division by zero and leaves out the fill haptics.
    if (duration <= 0.0f) {
        m_currentProgress = end;
        ShowProgress();
    }
    while (elapsed < duration) {
        co_await engine::WaitForFrame{};
        elapsed += engine::Time::UnscaledDeltaTime();
        // The share is capped at 1 for a last frame that runs long: 1.2 s of a 1.0 s fill counts
        // as 1. Going from 20 to 60, half the time gives 40.
        m_currentProgress = start + (end - start) * std::min(elapsed / duration, 1.0f);
        ShowProgress();
        // Catches up after a slow frame: if the first frame takes 0.25 s, the pulses due at 0.1
        // and 0.2 both fire. Counting pulses from the start keeps the beat from drifting with the
        // frame rate.
        while (elapsed >= static_cast<float>(hapticsDone + 1) * HAPTICS_EVERY_X_SECONDS) {
            Vorlane::TriggerHaptics(QvCore::Services::HapticType::MEDIUM);
            ++hapticsDone;
        }
    }
    // Saved before the event and the report, so whoever reacts to them reads the new percent.
    ProgressRewardManager::SetNewProgressForClientID(m_itemClientID, m_currentProgress);
    const bool unlocked = m_currentProgress >= target;
    // Sent before the target sound is played: ProgressRewardItemAudio answers this event by
    // stopping the same channel, which could cut that sound off.
    ProgressRewardManager::SendItemFillEndedEvent(m_itemClientID, unlocked);
    if (unlocked) {
        Vorlane::TriggerHapticsBurst(HAPTIC_BURST_PULSES, HAPTICS_EVERY_X_SECONDS,
                                     QvCore::Services::HapticType::MEDIUM, false, {});
        if (QvAudio::AudioSoundList* sounds = QvCore::Umbrella::Audio().AudioSoundList()) {
            Vorlane::PlayOneShotSFX(&sounds->ProgressRewardTargetHit, 1.0f,
                                    QvCore::Services::CHANNEL_SFX, 1.0f);
        }
        ReportUnlocked();
    } else {
        if (PopUpProgressReward* popup = m_progressRewardPopup.Get()) {
            // The pop-up starts its closing wait right away, and the animation plays during that
            // wait.
            popup->ProgressFlowComplete(false);
        }
        if (QvCore::UI::UIAnimator* animator = m_uiAnimator.Get()) {
            animator->PlayAnimation(STILL_LOCKED_ANIM);
        }
    }
}

void ProgressRewardItem::ReportUnlocked() {
    // Holds the pop-up's reference and not this view, and looks it up again when run, because the
    // pop-up may be gone by the time the animation ends.
    const auto report = [popup = m_progressRewardPopup] {
        if (PopUpProgressReward* shown = popup.Get()) {
            shown->ProgressFlowComplete(true);
        }
    };
    // With no animator there is no animation end to wait for, so the report is made directly;
    // without it the pop-up would never offer the item.
    QvCore::UI::UIAnimator* animator = m_uiAnimator.Get();
    // A state the animator refuses counts as finished.
    if (!animator || !animator->PlayAnimation(UNLOCKED_ANIM, report)) {
        report();
    }
}

}  // namespace QvGameplay
