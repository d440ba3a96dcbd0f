#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "toolkit/flocking/FlockInterfaces.h"

namespace QvGameplay {

class FlockAgent;

// A flock's leader: its agents, in registration order, and the tuning they follow. Distances
// are horizontal (heights ignored). Destroyed agents drop out of the list. Main thread.
class FlockLead final : public engine::Behaviour {
    ENGINE_COMPONENT(FlockLead, "QvGameplay.FlockLead")
public:
    using CanAgentDoSomething = std::function<bool(const FlockAgent&)>;

    void RegisterFlockable(IFlockLead* flockable) { m_flockLead = flockable; }
    // Appends (no duplicate check) and answers the new count.
    int RegisterFlockAgent(FlockAgent* agent);
    void RemoveAgent(FlockAgent* agentToRemove);
    void ClearAgentList() { m_flockAgentPawns.clear(); }
    int SizeOfFlock();
    // Zero and none without an IFlockLead.
    engine::Vector3 GetLeadVelocity();
    engine::Transform* GetLeadTransform();

    // The push away from every other agent within 10 x the repulsive range; agents closer than
    // 1e-4 add nothing.
    engine::Vector3 CumulativeRepulsiveForce(const FlockAgent& fromAgent);
    // m_repulsiveRange / distance; 0 at distances under 1e-4.
    float RepulsiveForce(float distance) const;
    FlockAgent* GetClosestAgent(const FlockAgent& fromTarget);
    // Among the others the predicate accepts, the nearest with a squared distance below radius.
    FlockAgent* GetClosestAgentThatCanDoSomething(const FlockAgent& fromAgent,
                                                  const CanAgentDoSomething& canDoDelegate,
                                                  float radius);
    // The mean of this component's position and its agents'.
    engine::Vector3 GetCentrePosition();

    float MinAttractionRange() const { return m_minAttractionRange; }
    float MaxAttractionRange() const { return m_maxAttractionRange; }
    float RepulsionWeighting() const { return m_repulsionWeighting; }
    float VelocityMatchWeighting() const { return m_velocityMatchWeighting; }
    float AttractionWeighting() const { return m_attractionWeighting; }
    float MaxVelocity() const { return m_maxVelocity; }

    static void Reflect(engine::TypeBuilder<FlockLead>& t) {
        t.Field("m_repulsiveRange", &FlockLead::m_repulsiveRange)
            .Field("m_minAttractionRange", &FlockLead::m_minAttractionRange)
            .Field("m_maxAttractionRange", &FlockLead::m_maxAttractionRange)
            .Field("m_repulsionWeighting", &FlockLead::m_repulsionWeighting)
            .Field("m_velocityMatchWeighting", &FlockLead::m_velocityMatchWeighting)
            .Field("m_attractionWeighting", &FlockLead::m_attractionWeighting)
            .Field("m_maxVelocity", &FlockLead::m_maxVelocity);
    }

    float m_repulsiveRange = 1.5f;
    float m_minAttractionRange = 2.0f;
    float m_maxAttractionRange = 8.0f;
    float m_repulsionWeighting = 2.0f;
    float m_velocityMatchWeighting = 0.5f;
    float m_attractionWeighting = 46.8f;
    float m_maxVelocity = 10.0f;
    std::vector<engine::Ref<FlockAgent>> m_flockAgentPawns;
    engine::Ref<IFlockLead> m_flockLead;

private:
    // The live agents other than `self`.
    std::vector<FlockAgent*> Others(const FlockAgent* self);
};

// The offset between two positions with its height dropped.
engine::Vector3 HorizontalOffset(const engine::Vector3& from, const engine::Vector3& to);

}  // namespace QvGameplay
