#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeBuilder.h"
#include "toolkit/input/Controllables.h"

namespace QvGameplay {

// A test object driven by the VirtualJoystick on its own object: when created it registers with
// the stick (per-frame reports) and takes its body; while the stick is held, every physics step
// moves the body by the stick's direction (x, 0, y) x m_speed x the step. Whatever enters its
// trigger is destroyed. Main thread.
class DummyPlayer final : public engine::Behaviour, public IJoyControllable {
    ENGINE_COMPONENT(DummyPlayer, "QvGameplay.DummyPlayer")
public:
    DummyPlayer() = default;
    // Settings only.
    DummyPlayer(const DummyPlayer& other) : Behaviour(other), m_speed(other.m_speed) {}

    static void Reflect(engine::TypeBuilder<DummyPlayer>& t) {
        t.Field("m_speed", &DummyPlayer::m_speed);
    }

    void ControlChanged(engine::Vector2 offset) override {
        m_direction = {offset.x, 0.0f, offset.y};
    }
    void ControlStop() override;
    void ControlStart() override { m_inputDown = true; }

    float m_speed = 5.0f;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Rigidbody> m_rigidbody;
    bool m_inputDown = false;
    engine::Vector3 m_direction{};
};

}  // namespace QvGameplay
