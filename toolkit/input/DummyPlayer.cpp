/*
 * Stick callbacks only store a direction and a held flag, and the physics step reads both to move
 * the body. Input and movement can therefore run at different rates.
 */
#include "toolkit/input/DummyPlayer.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "toolkit/input/VirtualJoystick.h"

namespace QvGameplay {

void DummyPlayer::Awake() {
    if (VirtualJoystick* stick = GetComponent<VirtualJoystick>()) {
        stick->RegisterControllable(this, false);
    }
    m_rigidbody = GetComponent<engine::Rigidbody>();
}

void DummyPlayer::ControlStop() {
    m_direction = {};
    m_inputDown = false;
}

void DummyPlayer::FixedUpdate() {
    engine::Rigidbody* body = m_rigidbody.Get();
    // Without a body nothing moves. Direction (1, 0, 0), speed 5 and a step of 0.02 move it 0.1.
    if (m_inputDown && body) {
        body->MovePosition(body->GetPosition() +
                           m_direction * (m_speed * engine::Time::DeltaTime()));
    }
}

void DummyPlayer::OnTriggerEnter(engine::Collider& other) {
    engine::Destroy(other.GetGameObject());
}

}  // namespace QvGameplay
