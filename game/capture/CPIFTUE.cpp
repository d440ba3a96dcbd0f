/*
 * Maps touch presses and the completion event to the hint's animation and visibility. Start plays
 * the hint in and subscribes to both static events; OnDestroy drops the subscriptions, whose
 * callbacks capture this.
 */
#include "game/capture/CPIFTUE.h"

#include "game/capture/CPICompletedEvent.h"

void CPIFTUE::Start() {
    using QvGameplay::TouchArea;
    Play(ANIM_CPI_FTUE_IN);
    m_completeSubscription = QvCore::Events::ScopedSubscription(
        CPICompletedEvent::CPILevelComplete, CPICompletedEvent::CPILevelComplete.Subscribe(
                                                 [this] { GetGameObject()->SetActive(false); }));
    m_inputSubscription = QvCore::Events::ScopedSubscription(
        TouchArea::Input,
        TouchArea::Input.Subscribe([this](TouchArea::PressType press) { OnInput(press); }));
}

void CPIFTUE::OnDestroy() {
    m_inputSubscription.Reset();
    m_completeSubscription.Reset();
}

void CPIFTUE::OnInput(QvGameplay::TouchArea::PressType press) {
    // Any press type other than DOWN brings the hint back in.
    Play(press == QvGameplay::TouchArea::PressType::DOWN ? ANIM_CPI_FTUE_OUT : ANIM_CPI_FTUE_IN);
}

void CPIFTUE::Play(const char* state) {
    if (m_uiAnimator) {
        m_uiAnimator->PlayAnimation(state);
    }
}
