#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"
#include "toolkit/flocking/FlockInterfaces.h"
#include "toolkit/flocking/FlockLead.h"
#include "toolkit/states/StateMachine.h"

namespace QvGameplay {

// The demo scene's flock leader: walks round a circle about its start point for m_walkSeconds,
// rests for m_restSeconds, and so on, through a state machine; it reports its velocity to the
// FlockLead on its object.
class MotionDemoLeader final : public engine::Behaviour, public IFlockLead {
    ENGINE_COMPONENT(MotionDemoLeader, "QvGameplay.MotionDemoLeader")
public:
    enum class State { WALKING, RESTING, COUNT };

    engine::Vector3 GetVelocity() override { return m_velocity; }
    engine::Transform* GetTransform() override { return Component::GetTransform(); }
    const StateMachine& Machine() const { return m_machine; }

    static void Reflect(engine::TypeBuilder<MotionDemoLeader>& t) {
        t.Field("m_radius", &MotionDemoLeader::m_radius)
            .Field("m_angularSpeed", &MotionDemoLeader::m_angularSpeed)
            .Field("m_walkSeconds", &MotionDemoLeader::m_walkSeconds)
            .Field("m_restSeconds", &MotionDemoLeader::m_restSeconds);
    }

    float m_radius = 6.0f;
    float m_angularSpeed = 0.5f;  // radians per second
    float m_walkSeconds = 3.0f;
    float m_restSeconds = 1.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    void Walk();

    StateMachine m_machine{State::COUNT};
    engine::Vector3 m_centre{};
    float m_angle = 0.0f;
    engine::Vector3 m_velocity{};
};

// A flock member of the demo scene: moves its object by the velocity its FlockAgent hands it,
// and joins m_lead when it starts.
class MotionDemoFollower final : public engine::Behaviour, public IFlockableAgent {
    ENGINE_COMPONENT(MotionDemoFollower, "QvGameplay.MotionDemoFollower")
public:
    void SetVelocity(const engine::Vector3& velocity) override { m_velocity = velocity; }
    engine::Vector3 GetCurrentVelocity() override { return m_velocity; }

    static void Reflect(engine::TypeBuilder<MotionDemoFollower>& t) {
        t.Field("m_lead", &MotionDemoFollower::m_lead);
    }

    engine::Ref<FlockLead> m_lead;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vector3 m_velocity{};
};

// A gate of the demo scene that hears what passes it: Count is called with each collider its
// trigger relays (it lights the gate up), Announce with the texts its propagator hands on.
class MotionDemoGate final : public engine::Behaviour {
    ENGINE_COMPONENT(MotionDemoGate, "QvGameplay.MotionDemoGate")
public:
    static void Reflect(engine::TypeBuilder<MotionDemoGate>& t) {
        t.Field("m_litColor", &MotionDemoGate::m_litColor)
            .Method("Count", &MotionDemoGate::Count)
            .Method("Announce", &MotionDemoGate::Announce);
    }

    void Count(engine::Collider* visitor);
    void Announce(std::string message) { m_lastMessage = std::move(message); }

    int Passes() const { return m_passes; }
    engine::GameObject* LastVisitor() const { return m_lastVisitor.Get(); }
    const std::string& LastMessage() const { return m_lastMessage; }

    engine::Color m_litColor = engine::Color::Yellow;

private:
    int m_passes = 0;
    engine::Ref<engine::GameObject> m_lastVisitor;
    std::string m_lastMessage;
};

}  // namespace QvGameplay
