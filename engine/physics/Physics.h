#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// The physics queries and settings of the current PhysicsWorld, as game code reads them. Every
// query first brings the simulation up to date with the transforms. Layer masks name the layers
// of the colliders' objects. Without a world, queries find nothing. Main thread only.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector3 GetGravity();
    static void SetGravity(const Vector3& gravity);
    // Whether queries report triggers when they say QueryTriggerInteraction::UseGlobal (true).
    static bool GetQueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void SetLayerName(int layer, std::string name);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static void SyncTransforms();

    // The nearest collider along the ray within maxDistance; direction need not be unit length.
    // A ray that starts inside a collider may report it at distance 0.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        std::uint32_t layerMask = layers::kDefaultRaycast,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = layers::kDefaultRaycast,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
    }
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = kInfinity,
                        std::uint32_t layerMask = layers::kDefaultRaycast,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray (once each, at its nearest point), nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
        std::uint32_t layerMask = layers::kDefaultRaycast,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The colliders that touch or overlap the shape, in the order they were registered.
    static std::vector<Ref<Collider>> OverlapSphere(
        const Vector3& center, float radius, std::uint32_t layerMask = layers::kAll,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Ref<Collider>> OverlapBox(
        const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation = {},
        std::uint32_t layerMask = layers::kAll,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius,
                            std::uint32_t layerMask = layers::kDefaultRaycast,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& rotation = {},
                         std::uint32_t layerMask = layers::kDefaultRaycast,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether the two colliders' shapes, placed at the given poses (their own scales), overlap;
    // if so, the direction to move a and the distance that separates them. Works on colliders
    // that are switched off too.
    static bool ComputePenetration(const Collider& a, const Vector3& positionA,
                                   const Quaternion& rotationA, const Collider& b,
                                   const Vector3& positionB, const Quaternion& rotationB,
                                   Vector3& direction, float& distance);
};

}  // namespace engine
