/*
 * Drives a demo flock and a gate that counts visitors. The leader's state machine alternates
 * walking and resting, and each walking frame derives the velocity that the FlockLead can read
 * back. Followers register with their FlockAgent at start, then move each frame by the velocity
 * last set on them.
 */
#include "toolkit/demo/MotionDemo.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "toolkit/flocking/FlockAgent.h"
#include "toolkit/maths/MathHelper.h"

namespace QvGameplay {

void MotionDemoLeader::Awake() {
    // The start position lies on the circle, one radius along x from its centre.
    m_centre = GetTransform()->GetPosition() - engine::Vector3(m_radius, 0.0f, 0.0f);
    if (auto* lead = GetComponent<FlockLead>()) {
        lead->RegisterFlockable(this);
    }
    // The last callback zeroes the velocity when walking ends, so a resting leader does not report
    // its last walking speed.
    m_machine.RegisterState(
        State::WALKING, nullptr, [this] { Walk(); }, [this] { m_velocity = {}; });
    m_machine.RegisterState(State::RESTING, nullptr, [this] {
        if (m_machine.GetStateTime() >= m_restSeconds) {
            m_machine.SetState(State::WALKING);
        }
    });
    m_machine.SetState(State::WALKING);
}

void MotionDemoLeader::Update() {
    m_machine.Update();
}

void MotionDemoLeader::Walk() {
    const float dt = engine::Time::DeltaTime();
    engine::Transform& transform = *GetTransform();
    const engine::Vector3 before = transform.GetPosition();
    m_angle += m_angularSpeed * dt;
    const engine::Vector3 onCircle = MathHelper::PointOnCircle3D({}, m_angle) * m_radius;
    // Height is taken from the current position, so only x and z follow the circle.
    transform.SetPosition(m_centre + engine::Vector3(onCircle.x, before.y, onCircle.z));
    // A frame of zero length would divide by zero, so it reports no movement.
    m_velocity = dt > 0.0f ? (transform.GetPosition() - before) / dt : engine::Vector3{};
    // m_angle is kept through the rest, so the next walk resumes there; the defaults cover 3 * 0.5
    // = 1.5 radians a walk.
    if (m_machine.GetStateTime() >= m_walkSeconds) {
        m_machine.SetState(State::RESTING);
    }
}

void MotionDemoFollower::Start() {
    if (auto* agent = GetComponent<FlockAgent>()) {
        agent->RegisterFlockableAgent(this);
        agent->SetFlockLead(m_lead.Get());
    }
}

void MotionDemoFollower::Update() {
    GetTransform()->SetPosition(GetTransform()->GetPosition() +
                                m_velocity * engine::Time::DeltaTime());
}

void MotionDemoGate::Count(engine::Collider* visitor) {
    ++m_passes;
    // A null visitor still counts as a pass and clears the last visitor.
    m_lastVisitor = visitor ? visitor->GetGameObject() : nullptr;
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        renderer->material().SetColor(m_litColor);
    }
}

}  // namespace QvGameplay
