#pragma once

#include <array>

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/TypeBuilder.h"
#include "toolkit/flocking/FlockInterfaces.h"

namespace QvGameplay {

class FlockLead;

// One member of a flock: every frame it hands its receiver a velocity that matches the
// leader's, pulls toward the leader by distance and pushes away from near neighbours, capped at
// the leader's maximum speed; zero without a leader or while it may not move. Main thread.
class FlockAgent final : public engine::Behaviour {
    ENGINE_COMPONENT(FlockAgent, "QvGameplay.FlockAgent")
public:
    enum class FollowMode { NORMAL = 0, DONT_MOVE_TOWARDS_LEADER = 1 };

    void RegisterFlockableAgent(IFlockableAgent* agent) { m_flockableAgent = agent; }
    void SetCanMove(bool canMove) { m_canMove = canMove; }
    void SetFollowMode(FollowMode followMode) { m_followMode = followMode; }
    // Leaves the old leader's list and joins the new one's (none leaves only).
    void SetFlockLead(FlockLead* flockLead);
    void RemoveFlockLead() { SetFlockLead(nullptr); }
    // The velocity this frame's rules give (before the cap); zero without a leader.
    engine::Vector3 FlockVelocity();

    static void Reflect(engine::TypeBuilder<FlockAgent>& t) {
        t.Field("m_minPersonalSpaceWeighting", &FlockAgent::m_minPersonalSpaceWeighting)
            .Field("m_maxPersonalSpaceWeighting", &FlockAgent::m_maxPersonalSpaceWeighting)
            .Field("m_canMove", &FlockAgent::m_canMove)
            .Field("m_followMode", &FlockAgent::m_followMode);
    }

    float m_minPersonalSpaceWeighting = 0.8f;
    float m_maxPersonalSpaceWeighting = 1.25f;
    float m_personalSpaceWeighting = 1.0f;
    bool m_canMove = true;
    engine::Ref<FlockLead> m_flockLead;
    engine::Vector3 m_lastKnownVelocity{};
    engine::Ref<IFlockableAgent> m_flockableAgent;
    FollowMode m_followMode = FollowMode::NORMAL;

protected:
    void Start() override;
    void Update() override;
};

constexpr auto ReflectEnum(FlockAgent::FollowMode) {
    using Mode = FlockAgent::FollowMode;
    return std::array{
        engine::EnumName<Mode>{"NORMAL", Mode::NORMAL},
        engine::EnumName<Mode>{"DONT_MOVE_TOWARDS_LEADER", Mode::DONT_MOVE_TOWARDS_LEADER}};
}

}  // namespace QvGameplay
