#pragma once

#include "core/events/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/EventHandlers.h"

namespace QvGameplay {

// The shared touch surface: put it on an interface graphic that catches touches (a full-screen
// transparent image) and it turns pointer presses on it into the process-wide Input event.
// In single-touch mode a press is ignored while any surface is pressed, and only the release of
// the accepted pointer ends the press; in multi-touch mode every press and release counts.
// Disabling a surface while pressed releases it. Main thread, except Subscribe and Unsubscribe
// on Input, which are safe from any thread.
class TouchArea : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
    ENGINE_COMPONENT(TouchArea, "QvGameplay.TouchArea")
public:
    enum class PressType { DOWN = 0, UP = 1 };
    using InputEvent = QvCore::Events::Event<PressType>::Listener;

    // Raised on every accepted press and release, by any surface.
    static inline QvCore::Events::Event<PressType> Input;

    TouchArea() = default;
    TouchArea(const TouchArea&) = default;

    // Some surface is pressed.
    static bool IsInputDown() { return s_pressed; }
    // Raises Input; nothing without listeners.
    static void SendInputEvent(PressType press);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    static void Reflect(engine::TypeBuilder<TouchArea>& t) {
        t.Field("m_supportMultiTouch", &TouchArea::m_supportMultiTouch);
    }

    bool m_supportMultiTouch = true;
    // The pointer id of the accepted press (single-touch mode).
    int m_lastTouchID = 0;

protected:
    void OnDisable() override;

private:
    static inline bool s_pressed = false;
};

}  // namespace QvGameplay
