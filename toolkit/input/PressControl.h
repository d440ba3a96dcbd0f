#pragma once

#include "core/events/Event.h"
#include "engine/input/Input.h"
#include "engine/math/VectorMath.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "toolkit/input/TouchArea.h"

namespace QvGameplay {

// The common part of DragControl and OffsetControl. From its wake to its destruction it follows
// the touch surface's press, when a controllable is registered: a press starts the control, a
// release stops it, and every frame in between the pointer's offset from an anchor point (in
// screen-width units) is reported once it has left the dead zone. Main thread.
template <class Controllable>
class PressControl : public engine::Behaviour {
public:
    void RegisterControllable(Controllable* controllable) { m_controllable = controllable; }
    void DeregisterControllble() { m_controllable.Reset(); }
    // While down, offsets count from the pointer's position now.
    void ResetOffset() {
        if (m_mouseDown) {
            m_initialMousePress = engine::Input::MousePosition();
        }
    }

    float m_deadZone = 0.05f;
    float m_factor = 1.0f;
    engine::Ref<Controllable> m_controllable;
    bool m_mouseDown = false;
    engine::Vector3 m_initialMousePress{};  // pixels
    bool m_moving = false;

protected:
    // followPointer: the anchor moves to the pointer after every report.
    explicit PressControl(bool followPointer) : m_followPointer(followPointer) {}
    // Settings only; the copy subscribes at its own wake.
    PressControl(const PressControl& other)
        : engine::Behaviour(other),
          m_deadZone(other.m_deadZone),
          m_factor(other.m_factor),
          m_controllable(other.m_controllable),
          m_followPointer(other.m_followPointer) {}

    void Awake() override {
        m_input = QvCore::Events::ScopedSubscription(
            TouchArea::Input,
            TouchArea::Input.Subscribe([this](TouchArea::PressType press) { OnInput(press); }));
    }
    void OnDestroy() override { m_input.Reset(); }
    void Update() override {
        if (m_mouseDown) {
            Report();
        }
    }

    void DownActions() {
        if (!m_controllable) {
            return;
        }
        m_mouseDown = true;
        m_controllable->ControlStart();
        m_initialMousePress = engine::Input::MousePosition();
    }
    void UpActions() {
        if (!m_controllable) {
            return;
        }
        m_mouseDown = false;
        m_moving = false;
        m_controllable->ControlStop();
    }

private:
    void OnInput(TouchArea::PressType press) {
        if (press == TouchArea::PressType::DOWN) {
            DownActions();
        } else {
            UpActions();
        }
    }

    void Report() {
        const engine::Vector3 pointer = engine::Input::MousePosition();
        const engine::Vector2 offset = engine::Vector2(pointer - m_initialMousePress) /
                                       static_cast<float>(engine::Screen::Width());
        if (engine::Magnitude(offset) > m_deadZone) {
            m_moving = true;
        }
        if (!m_moving || !m_controllable) {
            return;
        }
        m_controllable->ControlChanged(m_factor * offset);
        if (m_followPointer) {
            m_initialMousePress = pointer;
        }
    }

    bool m_followPointer;
    QvCore::Events::ScopedSubscription m_input;
};

}  // namespace QvGameplay
