/*
 * Keeps the list of a flock's agents and answers the spatial questions they ask: how hard
 * neighbours push, who is nearest and where the flock's centre lies. These queries all go through
 * Others, which removes destroyed agents before handing out pointers. The leader's own velocity
 * and transform come from the registered IFlockLead.
 */
#include "toolkit/flocking/FlockLead.h"

#include <algorithm>
#include <cmath>

#include "engine/math/VectorMath.h"
#include "toolkit/flocking/FlockAgent.h"

namespace QvGameplay {

namespace {

constexpr float kCoincident = 1e-4f;

}  // namespace

engine::Vector3 HorizontalOffset(const engine::Vector3& from, const engine::Vector3& to) {
    return {to.x - from.x, 0.0f, to.z - from.z};
}

// Pruning here is why even the plain queries are not const. Passing null excludes nobody, because
// no empty reference is left after the erase.
std::vector<FlockAgent*> FlockLead::Others(const FlockAgent* self) {
    std::erase_if(m_flockAgentPawns, [](const engine::Ref<FlockAgent>& agent) { return !agent; });
    std::vector<FlockAgent*> others;
    for (const engine::Ref<FlockAgent>& agent : m_flockAgentPawns) {
        if (agent.Get() != self) {
            others.push_back(agent.Get());
        }
    }
    return others;
}

int FlockLead::RegisterFlockAgent(FlockAgent* agent) {
    m_flockAgentPawns.emplace_back(agent);
    return static_cast<int>(m_flockAgentPawns.size());
}

void FlockLead::RemoveAgent(FlockAgent* agentToRemove) {
    // Takes out the first match, so an agent registered twice stays listed once.
    const auto found = std::find(m_flockAgentPawns.begin(), m_flockAgentPawns.end(), agentToRemove);
    if (found != m_flockAgentPawns.end()) {
        m_flockAgentPawns.erase(found);
    }
}

int FlockLead::SizeOfFlock() {
    return static_cast<int>(Others(nullptr).size());
}

engine::Vector3 FlockLead::GetLeadVelocity() {
    return m_flockLead ? m_flockLead->GetVelocity() : engine::Vector3{};
}

engine::Transform* FlockLead::GetLeadTransform() {
    return m_flockLead ? m_flockLead->GetTransform() : nullptr;
}

float FlockLead::RepulsiveForce(float distance) const {
    return distance < kCoincident ? 0.0f : m_repulsiveRange / distance;
}

engine::Vector3 FlockLead::CumulativeRepulsiveForce(const FlockAgent& fromAgent) {
    const engine::Vector3 position = fromAgent.GetTransform()->GetPosition();
    // The square of ten times the range, to compare with squared distances before taking a root: a
    // range of 1.5 gives 225, a reach of 15 units.
    const float reach = 100.0f * m_repulsiveRange * m_repulsiveRange;
    engine::Vector3 force{};
    for (const FlockAgent* other : Others(&fromAgent)) {
        const engine::Vector3 offset =
            HorizontalOffset(position, other->GetTransform()->GetPosition());
        const float squared = engine::SqrMagnitude(offset);
        if (squared >= reach || squared < kCoincident * kCoincident) {
            continue;
        }
        const float distance = std::sqrt(squared);
        // The offset points at the neighbour, so subtracting its unit vector pushes away from it.
        // With a range of 1.5, a neighbour 3 units off adds a push of 0.5.
        force -= offset / distance * RepulsiveForce(distance);
    }
    return force;
}

FlockAgent* FlockLead::GetClosestAgent(const FlockAgent& fromTarget) {
    return GetClosestAgentThatCanDoSomething(
        fromTarget, [](const FlockAgent&) { return true; }, engine::kInfinity);
}

FlockAgent* FlockLead::GetClosestAgentThatCanDoSomething(const FlockAgent& fromAgent,
                                                         const CanAgentDoSomething& canDoDelegate,
                                                         float radius) {
    const engine::Vector3 position = fromAgent.GetTransform()->GetPosition();
    FlockAgent* closest = nullptr;
    // Held on the squared scale, so a radius of 25 admits agents nearer than 5 units.
    float best = radius;
    for (FlockAgent* other : Others(&fromAgent)) {
        const float squared =
            engine::SqrMagnitude(HorizontalOffset(position, other->GetTransform()->GetPosition()));
        // The predicate is asked only about agents nearer than the best so far, and an empty one
        // accepts everybody. On equal distances the earlier registered agent stays.
        if (squared < best && (!canDoDelegate || canDoDelegate(*other))) {
            best = squared;
            closest = other;
        }
    }
    return closest;
}

engine::Vector3 FlockLead::GetCentrePosition() {
    // Starting from this component's own position makes the divisor at least 1, even with no
    // agents. Heights count here, unlike in the distance queries.
    engine::Vector3 sum = GetTransform()->GetPosition();
    const std::vector<FlockAgent*> agents = Others(nullptr);
    for (const FlockAgent* agent : agents) {
        sum += agent->GetTransform()->GetPosition();
    }
    return sum / static_cast<float>(agents.size() + 1);
}

}  // namespace QvGameplay
