#pragma once

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvGameplay {

class CollisionHelper {
public:
    // Whether target's collider penetrates that of any other listed object whose position is
    // strictly nearer than distance. A target without a collider counts as intersecting; a
    // listed object without one, or with a non-convex mesh collider (logged), is skipped.
    static bool DoesIntersectWithOtherSpawnedObjects(
        const engine::GameObject& target, const std::vector<engine::GameObject*>& objectsToCheck,
        float distance);
};

class ColliderExtension {
public:
    // A random point of the sphere's ball, the radius scaled by its object's local x scale.
    static engine::Vector3 RandomPointInSphere(const engine::SphereCollider& col);
    static engine::Vector3 RandomPointInBounds(const engine::Bounds& bounds);
};

// Measures its object: the box collider beside it, or else the box around its mesh.
class CalculateSize final : public engine::Component {
    ENGINE_COMPONENT(CalculateSize, "QvGameplay.CalculateSize")
public:
    void CalculateSizeOfObject();

    static void Reflect(engine::TypeBuilder<CalculateSize>& t) {
        t.Field("m_size", &CalculateSize::m_size).Field("m_centre", &CalculateSize::m_centre);
    }

    engine::Vector3 m_size{};
    engine::Vector3 m_centre{};
};

// A marker for scene tools: no fields, no behaviour.
class MatchBoxCollider final : public engine::Component {
    ENGINE_COMPONENT(MatchBoxCollider, "QvGameplay.MatchBoxCollider")
public:
    static void Reflect(engine::TypeBuilder<MatchBoxCollider>&) {}
};

}  // namespace QvGameplay
