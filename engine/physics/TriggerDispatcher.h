#pragma once

#include "engine/physics/BulletMath.h"

namespace engine::detail {

// Bullet's dispatcher, except that a pair with a trigger on either side gets a yes/no overlap
// test in place of the contact generation: no penetration depth, no contact points. While the
// two overlap, the pair keeps one manifold per overlapping pair of shapes (a compound's children
// are told apart), each holding a single point at negative distance whose part is -1 and whose
// index names the compound child. Queries (closest-point algorithms) are unchanged.
class TriggerDispatcher : public btCollisionDispatcher {
public:
    explicit TriggerDispatcher(btCollisionConfiguration* configuration)
        : btCollisionDispatcher(configuration) {}

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0,
                                        const btCollisionObjectWrapper* body1,
                                        btPersistentManifold* sharedManifold,
                                        ebtDispatcherQueryType queryType) override;
};

// Whether two shapes at their world poses overlap (their margins included): convex shapes,
// a convex shape against a triangle mesh, and compounds of those. Two triangle meshes never do.
bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB);

}  // namespace engine::detail
