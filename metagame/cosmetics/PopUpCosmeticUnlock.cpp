/*
 * Shows a won cosmetic and sees to its award and the follow-up callback when it closes. Config
 * fills the view and may start the delay; the delay and the close button both end in Finish, which
 * awards, runs the callback and closes, in that order. Flags guard the steps that must not repeat.
 */
#include "metagame/cosmetics/PopUpCosmeticUnlock.h"

#include "core/facade/Vorlane.h"
#include "engine/routine/Waits.h"
#include "metagame/cosmetics/CosmeticManager.h"

namespace QvGameplay {

PopUpCosmeticUnlock::PopUpCosmeticUnlock(const PopUpCosmeticUnlock& other)
    : PopUpBase(other), m_displayImage(other.m_displayImage), m_displayName(other.m_displayName) {}

void PopUpCosmeticUnlock::Reflect(engine::TypeBuilder<PopUpCosmeticUnlock>& t) {
    t.Field("m_displayImage", &PopUpCosmeticUnlock::m_displayImage)
        .Field("m_displayName", &PopUpCosmeticUnlock::m_displayName)
        .Method("OnCloseButtonPressed", &PopUpCosmeticUnlock::OnCloseButtonPressed);
}

void PopUpCosmeticUnlock::Config(CosmeticPtr unlockData, std::function<void()> closeCallback,
                                 bool autoClose, bool awardOnClose) {
    m_unlockData = std::move(unlockData);
    m_closeCallback = std::move(closeCallback);
    m_autoAwardUnlock = awardOnClose;
    if (engine::Image* image = m_displayImage.Get()) {
        image->SetSprite(m_unlockData ? m_unlockData->displayImage : nullptr);
    }
    if (engine::Text* name = m_displayName.Get()) {
        name->SetText(m_unlockData ? Vorlane::GetLocalisedText(m_unlockData->localKey)
                                   : std::string());
    }
    if (autoClose) {
        StartRoutine(DelayClosed());
    }
}

engine::Routine PopUpCosmeticUnlock::DelayClosed() {
    co_await engine::WaitForSeconds(CLOSED_DELAY);
    Finish();
}

void PopUpCosmeticUnlock::OnCloseButtonPressed() {
    Finish();
}

void PopUpCosmeticUnlock::Finish() {
    // With auto-close, the button can be pressed before the delay ends, so Finish may be reached
    // twice; the second call stops here.
    if (m_finished) {
        return;
    }
    m_finished = true;
    // Awarded before the callback, so that code run from it finds the award already made.
    TryAwardPrize();
    if (m_closeCallback) {
        // Moved out first: the callback may show the next pop-up.
        std::function<void()> callback = std::move(m_closeCallback);
        callback();
    }
    Close();
}

void PopUpCosmeticUnlock::TryAwardPrize() {
    // This method is public and may run before Finish, so m_awarded keeps the later call from
    // unlocking and equipping again.
    if (!m_autoAwardUnlock || m_awarded || !m_unlockData) {
        return;
    }
    m_awarded = true;
    if (CosmeticManager* manager = CosmeticManager::Instance()) {
        // The manager refuses an id outside its current order and just logs it; the pop-up still
        // closes normally.
        manager->UnlockCosmeticWithClientID(m_unlockData->clientID, true);
    }
}

}  // namespace QvGameplay
