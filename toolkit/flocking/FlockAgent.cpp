/*
 * Computes one flock member's velocity each frame and passes it to a receiver. Update asks
 * FlockVelocity for the weighted sum of leader matching, attraction and repulsion, whose inputs
 * come from the FlockLead, then caps the result and sends it on.
 */
#include "toolkit/flocking/FlockAgent.h"

#include <cmath>

#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "toolkit/flocking/FlockLead.h"
#include "toolkit/maths/MathHelper.h"

namespace QvGameplay {

void FlockAgent::Start() {
    // A random factor per agent, so members of one flock keep different distances.
    m_personalSpaceWeighting =
        engine::Random::Range(m_minPersonalSpaceWeighting, m_maxPersonalSpaceWeighting);
}

void FlockAgent::SetFlockLead(FlockLead* flockLead) {
    // Leaving before joining means that setting the same leader again still lists the agent once,
    // since registration does not check for duplicates.
    if (m_flockLead) {
        m_flockLead->RemoveAgent(this);
    }
    m_flockLead = flockLead;
    if (flockLead != nullptr) {
        flockLead->RegisterFlockAgent(this);
    }
}

engine::Vector3 FlockAgent::FlockVelocity() {
    FlockLead* lead = m_flockLead.Get();
    const engine::Transform* leader = lead != nullptr ? lead->GetLeadTransform() : nullptr;
    if (leader == nullptr) {
        return {};
    }
    engine::Vector3 attraction{};
    float repulsionWeight = lead->RepulsionWeighting();
    if (m_followMode == FollowMode::NORMAL) {
        const engine::Vector3 toLeader =
            HorizontalOffset(GetTransform()->GetPosition(), leader->GetPosition());
        const float pull =
            MathHelper::KeyInterpolate(engine::Magnitude(toLeader), lead->MinAttractionRange(),
                                       lead->MaxAttractionRange(), 0.0f, 1.0f);
        attraction = pull * engine::Normalized(toLeader);
    } else {
        // No attraction in this mode and a twentieth of the push: a weighting of 2.0 becomes 0.1.
        repulsionWeight *= 0.05f;
    }
    return lead->VelocityMatchWeighting() * lead->GetLeadVelocity() +
           lead->AttractionWeighting() * attraction +
           repulsionWeight * m_personalSpaceWeighting * lead->CumulativeRepulsiveForce(*this);
}

void FlockAgent::Update() {
    if (!m_flockableAgent) {
        return;
    }
    engine::Vector3 velocity{};
    if (m_canMove && m_flockLead) {
        velocity = MathHelper::LimitMagnitude(FlockVelocity(), m_flockLead->MaxVelocity());
    }
    // A leader that reports no number gives no velocity.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) {
        velocity = {};
    }
    // Zero is sent as well, so an agent that may not move is told to stop.
    m_lastKnownVelocity = velocity;
    m_flockableAgent->SetVelocity(velocity);
}

}  // namespace QvGameplay
