/*
 * Turns the surface's press and release events, and the pointer position polled between them, into
 * start, change and stop calls on the controllable. OnInput leads to DownActions or UpActions, and
 * in between Update or FixedUpdate, as the flag selects, runs UpdateJoystick. The stick's centre
 * is shared by the offset calculation and the visual, so a change of centre during a drag also
 * moves the visual.
 */
#include "toolkit/input/VirtualJoystick.h"

#include "engine/input/Input.h"
#include "engine/math/VectorMath.h"
#include "engine/object/GameObject.h"

namespace QvGameplay {

namespace {

float CanvasScreenWidth() {
    return static_cast<float>(engine::Screen::Width());
}

// A screen point relative to the canvas's centre, in the canvas's units.
engine::Vector3 ScreenToCanvasPosition(const engine::Canvas& canvas, engine::Vector3 screen) {
    const engine::Vector2 size = engine::RectTransform::Of(*canvas.GetGameObject()).GetSize();
    const float x = screen.x / CanvasScreenWidth();
    const float y = screen.y / static_cast<float>(engine::Screen::Height());
    // On a canvas 800 units wide, a point a quarter of the way across gives (0.25 - 0.5) * 800 =
    // -200.
    return {(x - 0.5f) * size.x, (y - 0.5f) * size.y, 0.0f};
}

}  // namespace

// Press state and centre keep their defaults, so a copy made during a press starts idle.
VirtualJoystick::VirtualJoystick(const VirtualJoystick& other)
    : engine::Behaviour(other),
      m_followDistance(other.m_followDistance),
      m_deadZone(other.m_deadZone),
      m_factor(other.m_factor),
      m_canvas(other.m_canvas),
      m_controllable(other.m_controllable),
      m_uiVisuals(other.m_uiVisuals),
      m_useFixedUpdate(other.m_useFixedUpdate) {}

void VirtualJoystick::RegisterControllable(IJoyControllable* controllable, bool useFixedUpdate) {
    m_controllable = controllable;
    m_useFixedUpdate = useFixedUpdate;
}

void VirtualJoystick::ResetStickPosition() {
    if (m_controllable) {
        m_controllable->ControlChanged({0.0f, 0.0f});
    }
    m_initialMousePress = engine::Input::MousePosition();
}

void VirtualJoystick::DownActions() {
    m_mouseDown = true;
    if (m_controllable) {
        m_controllable->ControlStart();
    }
    m_initialMousePress = engine::Input::MousePosition();
    UIVisualSet();
}

void VirtualJoystick::UpActions() {
    m_mouseDown = false;
    // Clearing this makes the next press cross the dead zone again.
    m_moving = false;
    if (m_controllable) {
        m_controllable->ControlStop();
    }
    UIVisualHide();
}

void VirtualJoystick::UpdateJoystick() {
    if (!m_mouseDown || !m_controllable) {
        return;
    }
    const engine::Vector3 pointer = engine::Input::MousePosition();
    // Dividing both axes by the width keeps equal finger travel equal in x and y, whatever the
    // aspect ratio.
    engine::Vector2 offset = engine::Vector2(pointer - m_initialMousePress) / CanvasScreenWidth();
    const float length = engine::Magnitude(offset);
    // The flag stays set until release, so a finger that returns near the centre still reports its
    // small offsets.
    if (length > m_deadZone) {
        m_moving = true;
    }
    if (!m_moving) {
        return;
    }
    if (length > m_followDistance) {
        // At width 1000 and distance 0.3, a pointer 500 pixels right of the centre has its offset
        // cut from 0.5 to 0.3, and the centre moves 200 pixels to stay 300 behind it.
        offset = engine::Normalized(offset) * m_followDistance;
        m_initialMousePress = pointer - engine::Vector3(offset * CanvasScreenWidth(), 0.0f);
        UIVisualSet();
    }
    m_controllable->ControlChanged(m_factor * offset);
}

void VirtualJoystick::UIVisualSet() {
    if (!m_uiVisuals) {
        return;
    }
    m_uiVisuals->GetGameObject()->SetActive(true);
    if (m_canvas) {
        m_uiVisuals->GetTransform()->SetLocalPosition(
            ScreenToCanvasPosition(*m_canvas, m_initialMousePress));
    }
}

void VirtualJoystick::UIVisualHide() {
    if (m_uiVisuals) {
        m_uiVisuals->GetGameObject()->SetActive(false);
    }
}

void VirtualJoystick::Start() {
    m_controllable = GetComponent<IJoyControllable>();
    // A press already held when this starts raises no new DOWN, so it is begun here, once the
    // controllable is known.
    if (m_controllable && TouchArea::IsInputDown()) {
        DownActions();
    }
}

void VirtualJoystick::OnEnable() {
    // The callback captures this, so the subscription must not outlive the object; OnDisable
    // resets it.
    m_input = QvCore::Events::ScopedSubscription(
        TouchArea::Input,
        TouchArea::Input.Subscribe([this](TouchArea::PressType press) { OnInput(press); }));
}

void VirtualJoystick::OnDisable() {
    // Tested before the flags are cleared, because m_mouseDown is what shows that a control is
    // still open.
    if (m_mouseDown && m_controllable) {
        m_controllable->ControlStop();
    }
    m_input.Reset();
    m_mouseDown = false;
    m_moving = false;
}

void VirtualJoystick::Update() {
    if (!m_useFixedUpdate) {
        UpdateJoystick();
    }
}

void VirtualJoystick::FixedUpdate() {
    if (m_useFixedUpdate) {
        UpdateJoystick();
    }
}

void VirtualJoystick::OnInput(TouchArea::PressType press) {
    if (press == TouchArea::PressType::DOWN) {
        DownActions();
    } else {
        UpActions();
    }
}

}  // namespace QvGameplay
