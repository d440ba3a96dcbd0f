#pragma once

#include "core/events/Event.h"
#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/input/Controllables.h"
#include "toolkit/input/TouchArea.h"

namespace QvGameplay {

// A stick under the finger: while the touch surface is pressed it reports the pointer's offset
// from the stick's centre (screen-width units, at most m_followDistance long, times m_factor)
// every frame, or every physics step with m_useFixedUpdate, once the press has left the dead
// zone. A finger farther than m_followDistance drags the centre along. The optional visual (a
// child of m_canvas) shows the centre while pressed. Follows the surface while enabled; when it
// starts, the IJoyControllable on its own object becomes its controllable. Disabling or
// destroying it while pressed stops the control. Main thread.
class VirtualJoystick final : public engine::Behaviour {
    ENGINE_COMPONENT(VirtualJoystick, "QvGameplay.VirtualJoystick")
public:
    VirtualJoystick() = default;
    // Settings only; the copy subscribes when it is enabled.
    VirtualJoystick(const VirtualJoystick& other);

    void RegisterControllable(IJoyControllable* controllable, bool useFixedUpdate);
    void DeregisterControllble() { m_controllable.Reset(); }
    void RegisterUIVisuals(engine::RectTransform* visual) { m_uiVisuals = visual; }
    // Reports a zero offset and centres the stick on the pointer.
    void ResetStickPosition();
    void DownActions();
    void UpActions();
    // One report (the frame's or the physics step's).
    void UpdateJoystick();
    // Shows the visual at the stick's centre; hides it.
    void UIVisualSet();
    void UIVisualHide();

    static void Reflect(engine::TypeBuilder<VirtualJoystick>& t) {
        t.Field("m_followDistance", &VirtualJoystick::m_followDistance)
            .Field("m_deadZone", &VirtualJoystick::m_deadZone)
            .Field("m_factor", &VirtualJoystick::m_factor)
            .Field("m_canvas", &VirtualJoystick::m_canvas)
            .Field("m_uiVisuals", &VirtualJoystick::m_uiVisuals)
            .Field("m_useFixedUpdate", &VirtualJoystick::m_useFixedUpdate);
    }

    float m_followDistance = 0.3f;
    float m_deadZone = 0.05f;
    float m_factor = 1.0f;
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<IJoyControllable> m_controllable;
    engine::Ref<engine::RectTransform> m_uiVisuals;
    bool m_mouseDown = false;
    engine::Vector3 m_initialMousePress{};  // pixels: the stick's centre
    bool m_moving = false;
    bool m_useFixedUpdate = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void OnInput(TouchArea::PressType press);

    QvCore::Events::ScopedSubscription m_input;
};

}  // namespace QvGameplay
