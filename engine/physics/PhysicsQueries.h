#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/RaycastHit.h"

namespace engine::detail {

struct PhysicsScene;

// Which colliders a query reports.
struct QueryFilter {
    std::uint32_t layerMask = 0;
    bool hitTriggers = true;

    bool Accepts(const ColliderProxy& proxy) const {
        return proxy.IsAlive() && (layerMask >> proxy.layer & 1u) != 0 &&
               (hitTriggers || !proxy.trigger);
    }
    // Broadphase test: a rigidbody's solids are judged one by one later.
    bool MayAccept(const btCollisionObject& object) const;
};

// The queries behind the Physics facade, on an up-to-date scene (physics internals).
bool RaycastNearest(PhysicsScene& scene, const Vector3& origin, const Vector3& direction,
                    float maxDistance, const QueryFilter& filter, RaycastHit* hit);
std::vector<RaycastHit> RaycastEvery(PhysicsScene& scene, const Vector3& origin,
                                     const Vector3& direction, float maxDistance,
                                     const QueryFilter& filter);
// The colliders touching the shape at the pose, in registration order; with firstOnly only
// the first of them.
std::vector<ColliderProxy*> OverlapShape(PhysicsScene& scene, const btCollisionShape& shape,
                                         const btTransform& pose, const QueryFilter& filter,
                                         bool firstOnly);
bool PenetrationBetween(PhysicsScene& scene, const btCollisionShape& a, const btTransform& poseA,
                        const btCollisionShape& b, const btTransform& poseB, Vector3& direction,
                        float& distance);

}  // namespace engine::detail
