/*
 * Tests whether an object overlaps others placed near it, picks random points inside collider
 * volumes and measures an object's box. The overlap test runs its simple checks first (self,
 * distance, collider kind) and asks the physics engine for penetration last, stopping at the first
 * hit. CalculateSizeOfObject returns nothing and leaves its result in the component's reflected
 * fields.
 */
#include "toolkit/collision/CollisionHelper.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace QvGameplay {

bool CollisionHelper::DoesIntersectWithOtherSpawnedObjects(
    const engine::GameObject& target, const std::vector<engine::GameObject*>& objectsToCheck,
    float distance) {
    const engine::Collider* own = target.GetComponent<engine::Collider>();
    if (own == nullptr) {
        return true;
    }
    const engine::Transform& ownTransform = *target.GetTransform();
    const engine::Vector3 position = ownTransform.GetPosition();
    for (const engine::GameObject* other : objectsToCheck) {
        // The list may contain target itself, which must not count as its own obstacle.
        if (other == nullptr || other == &target) {
            continue;
        }
        const engine::Transform& otherTransform = *other->GetTransform();
        const engine::Vector3 otherPosition = otherTransform.GetPosition();
        // Comparing squares avoids a square root: with distance 3, an object 3 away gives 9 >= 9
        // and is skipped. The gap is measured between positions, not surfaces.
        if (engine::SqrMagnitude(otherPosition - position) >= distance * distance) {
            continue;
        }
        const engine::Collider* collider = other->GetComponent<engine::Collider>();
        if (collider == nullptr) {
            continue;
        }
        const auto* mesh = dynamic_cast<const engine::MeshCollider*>(collider);
        if (mesh != nullptr && !mesh->IsConvex()) {
            engine::Log::Info("Overlapping will happen. " + other->GetName() +
                              " needs a convex mesh collider");
            continue;
        }
        // ComputePenetration takes these as outputs, but only its true or false result matters
        // here.
        engine::Vector3 direction{};
        float depth = 0.0f;
        if (engine::Physics::ComputePenetration(*own, position, ownTransform.GetRotation(),
                                                *collider, otherPosition,
                                                otherTransform.GetRotation(), direction, depth)) {
            return true;
        }
    }
    return false;
}

engine::Vector3 ColliderExtension::RandomPointInSphere(const engine::SphereCollider& col) {
    const engine::Transform& transform = *col.GetGameObject()->GetTransform();
    // A radius of 0.5 at x scale 2 gives points up to 1 from the object's position.
    return transform.GetPosition() +
           engine::Random::InsideUnitSphere() * col.GetRadius() * transform.GetLocalScale().x;
}

engine::Vector3 ColliderExtension::RandomPointInBounds(const engine::Bounds& bounds) {
    const engine::Vector3 min = bounds.min();
    const engine::Vector3 max = bounds.max();
    // Each axis is drawn on its own, so a box that is flat on one axis yields points in its plane.
    return {engine::Random::Range(min.x, max.x), engine::Random::Range(min.y, max.y),
            engine::Random::Range(min.z, max.z)};
}

void CalculateSize::CalculateSizeOfObject() {
    if (const auto* box = GetComponent<engine::BoxCollider>()) {
        m_size = box->GetSize();
        m_centre = box->GetCenter();
        return;
    }
    // The box a fitted collider would take: the mesh's own bounds (none without a mesh).
    const auto* filter = GetComponent<engine::MeshFilter>();
    // An object with neither a box collider nor a mesh measures as a unit cube centred on zero.
    const engine::Bounds bounds = filter != nullptr && filter->GetSharedMesh()
                                      ? filter->GetSharedMesh()->GetBounds()
                                      : engine::Bounds({}, engine::vec3::one);
    m_size = bounds.size();
    m_centre = bounds.center;
}

}  // namespace QvGameplay
