/*
 * Engine pointer callbacks become accepted presses and releases here. The static pressed flag is
 * set before the event is raised, so a listener that asks IsInputDown sees the new state.
 */
#include "toolkit/input/TouchArea.h"

namespace QvGameplay {

void TouchArea::SendInputEvent(PressType press) {
    if (Input.HasListeners()) {
        Input.Raise(press);
    }
}

void TouchArea::OnPointerDown(engine::PointerEventData& data) {
    if (!m_supportMultiTouch) {
        if (s_pressed) {
            return;
        }
        m_lastTouchID = data.pointerId;
    }
    s_pressed = true;
    SendInputEvent(PressType::DOWN);
}

void TouchArea::OnPointerUp(engine::PointerEventData& data) {
    if (m_supportMultiTouch || data.pointerId == m_lastTouchID) {
        s_pressed = false;
        SendInputEvent(PressType::UP);
    }
}

void TouchArea::OnDisable() {
    if (s_pressed) {
        engine::PointerEventData release;
        // Carrying the accepted id lets this release pass the single-touch test in OnPointerUp.
        release.pointerId = m_lastTouchID;
        OnPointerUp(release);
    }
}

}  // namespace QvGameplay
