/*
 * Handles trigger pairs in Bullet's narrow phase with overlap tests instead of contact generation.
 * The dispatcher gives each such pair an algorithm object, which splits both sides into parts,
 * rejects parts whose bounds are apart, runs ShapesOverlap on the rest and records each hit in a
 * manifold. The manifolds stay with the algorithm from one run to the next: they are refilled in
 * order, emptied when not needed and released when the algorithm is destroyed. ShapesOverlap can
 * also be called by itself and picks a GJK test or a walk over mesh triangles by the kinds of
 * shape.
 */
#include "engine/physics/TriggerDispatcher.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <new>

#include "engine/physics/PhysicsProxies.h"

namespace engine::detail {
namespace {

// Stands in for a penetration depth: only its sign is read.
constexpr btScalar kOverlapDistance = -1e-3f;

// An object without a tag counts as no trigger and so keeps Bullet's normal handling.
bool IsTrigger(const btCollisionObject* object) {
    const ProxyTag* tag = TagOf(object);
    return tag && tag->trigger;
}

// GJK alone: the cores overlap, or lie closer than their two margins.
bool ConvexOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                   const btTransform& poseB) {
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    // Distance works on the shapes without their margins and returns false when these cores meet,
    // as there is no gap to measure then.
    if (!btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result)) {
        return true;
    }
    // The margins are added back here. A Bullet sphere is a point whose margin is its radius, so
    // spheres of radius 0.5 and 1 overlap when their centres are less than 1.5 apart.
    return result.distance < a.getMargin() + b.getMargin();
}

// Receives the triangles of a mesh one by one and remembers whether any of them overlapped the
// convex shape. It holds references, so the shape and both poses must outlive the walk.
struct TriangleOverlap : btTriangleCallback {
    TriangleOverlap(const btConvexShape& c, const btTransform& cp, const btTransform& mp,
                    btScalar m)
        : convex(c), convexPose(cp), meshPose(mp), margin(m) {}

    void processTriangle(btVector3* corners, int, int) override {
        // The callback has no way to stop Bullet's walk, so after the first hit the remaining
        // triangles are passed over without a test.
        if (hit) {
            return;
        }
        // The corners are in the mesh's local space, which is why the triangle is tested at
        // meshPose. It also takes the mesh's margin in place of the default one of a new
        // btTriangleShape.
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        triangle.setMargin(margin);
        hit = ConvexOverlap(convex, convexPose, triangle, meshPose);
    }

    const btConvexShape& convex;
    const btTransform& convexPose;
    const btTransform& meshPose;
    btScalar margin;
    bool hit = false;
};

bool ConvexMeshOverlap(const btConvexShape& convex, const btTransform& convexPose,
                       const btConcaveShape& mesh, const btTransform& meshPose) {
    btVector3 min;
    btVector3 max;
    // The mesh looks up its triangles by a box in its own space, so the convex shape's bounds are
    // taken relative to the mesh.
    convex.getAabb(meshPose.inverseTimes(convexPose), min, max);
    const btVector3 margin(mesh.getMargin(), mesh.getMargin(), mesh.getMargin());
    TriangleOverlap overlap(convex, convexPose, meshPose, mesh.getMargin());
    // The box grows by the mesh margin because a triangle just outside it can still be close
    // enough to count.
    mesh.processAllTriangles(&overlap, min - margin, max + margin);
    return overlap.hit;
}

// The shapes of one side: a compound's children with their world poses, or the shape itself.
template <class Visit>
void ForEachPart(const btCollisionShape& shape, const btTransform& pose, Visit&& visit) {
    if (!shape.isCompound()) {
        // Index -1 marks a shape that is not part of a compound.
        visit(shape, pose, -1);
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        // Child transforms are relative to the compound. A child that is itself a compound is
        // visited whole, so the index always names the outermost child.
        visit(*compound.getChildShape(i), pose * compound.getChildTransform(i), i);
    }
}

bool BoundsOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB) {
    btVector3 minA;
    btVector3 maxA;
    btVector3 minB;
    btVector3 maxB;
    a.getAabb(poseA, minA, maxA);
    b.getAabb(poseB, minB, maxB);
    return TestAabbAgainstAabb2(minA, maxA, minB, maxB);
}

// One pair of colliding objects with a trigger among them: the overlap of each pair of parts.
class TriggerOverlapAlgorithm : public btCollisionAlgorithm {
public:
    explicit TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
        : btCollisionAlgorithm(info) {}

    ~TriggerOverlapAlgorithm() override {
        for (int i = 0; i < m_manifolds.size(); ++i) {
            m_dispatcher->releaseManifold(m_manifolds[i]);
        }
    }

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                          btManifoldResult*) override {
        const btCollisionObject* object0 = body0->getCollisionObject();
        const btCollisionObject* object1 = body1->getCollisionObject();
        // Counts the hits of this run, which also numbers the manifold slots. A slot is not tied
        // to a certain pair of parts: the same pair can land in another slot next time, so parts
        // must be told apart by the indices in the point.
        int used = 0;
        ForEachPart(
            *body0->getCollisionShape(), body0->getWorldTransform(),
            [&](const btCollisionShape& part0, const btTransform& pose0, int index0) {
                ForEachPart(
                    *body1->getCollisionShape(), body1->getWorldTransform(),
                    [&](const btCollisionShape& part1, const btTransform& pose1, int index1) {
                        if (BoundsOverlap(part0, pose0, part1, pose1) &&
                            ShapesOverlap(part0, pose0, part1, pose1)) {
                            Record(used++, object0, object1, pose0, pose1, index0, index1);
                        }
                    });
            });
        // Slots left over from a run with more hits are emptied but kept for reuse. After three
        // hits and then one, slot 0 is rewritten and slots 1 and 2 are cleared.
        for (int i = used; i < m_manifolds.size(); ++i) {
            m_manifolds[i]->clearManifold();
        }
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A full fraction of 1 means that a trigger does not cut a body's motion short.
        return 1.0f;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        // Emptied manifolds are handed out too, so a reader has to look at the number of contacts.
        for (int i = 0; i < m_manifolds.size(); ++i) {
            manifolds.push_back(m_manifolds[i]);
        }
    }

private:
    void Record(int slot, const btCollisionObject* object0, const btCollisionObject* object1,
                const btTransform& pose0, const btTransform& pose1, int index0, int index1) {
        // Slots are filled in order without gaps, so a new one is at most one past the end.
        if (slot == m_manifolds.size()) {
            m_manifolds.push_back(m_dispatcher->getNewManifold(object0, object1));
        }
        btPersistentManifold& manifold = *m_manifolds[slot];
        // Without this the points of earlier runs would pile up in the slot.
        manifold.clearManifold();
        const btVector3 between = pose0.getOrigin() - pose1.getOrigin();
        // Points from part 1 towards part 0: origins (3, 0, 0) and (1, 0, 0) give (1, 0, 0).
        // Origins that coincide have no direction to normalize, so up is used.
        const btVector3 normal = between.fuzzyZero() ? btVector3(0, 1, 0) : between.normalized();
        btManifoldPoint point(btVector3(0, 0, 0), btVector3(0, 0, 0), normal, kOverlapDistance);
        // These are the origins of the two parts, not places where they touch.
        point.m_positionWorldOnA = pose0.getOrigin();
        point.m_positionWorldOnB = pose1.getOrigin();
        point.m_partId0 = -1;
        point.m_partId1 = -1;
        point.m_index0 = index0;
        point.m_index1 = index1;
        manifold.addManifoldPoint(point);
    }

    btAlignedObjectArray<btPersistentManifold*> m_manifolds;
};

}  // namespace

bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB) {
    if (a.isCompound() || b.isCompound()) {
        bool hit = false;
        ForEachPart(a, poseA, [&](const btCollisionShape& partA, const btTransform& at, int) {
            ForEachPart(b, poseB, [&](const btCollisionShape& partB, const btTransform& bt, int) {
                // Once a hit is found, the short circuit skips the remaining tests, though the
                // visits themselves run on. Nested compounds are resolved by the recursion.
                hit = hit || ShapesOverlap(partA, at, partB, bt);
            });
        });
        return hit;
    }
    if (a.isConvex() && b.isConvex()) {
        return ConvexOverlap(static_cast<const btConvexShape&>(a), poseA,
                             static_cast<const btConvexShape&>(b), poseB);
    }
    if (a.isConvex() && b.isConcave()) {
        return ConvexMeshOverlap(static_cast<const btConvexShape&>(a), poseA,
                                 static_cast<const btConcaveShape&>(b), poseB);
    }
    if (a.isConcave() && b.isConvex()) {
        // The arguments are swapped because the helper takes the convex shape first; the answer is
        // the same either way round.
        return ConvexMeshOverlap(static_cast<const btConvexShape&>(b), poseB,
                                 static_cast<const btConcaveShape&>(a), poseA);
    }
    return false;
}

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1,
                                                       btPersistentManifold* sharedManifold,
                                                       ebtDispatcherQueryType queryType) {
    if (queryType != BT_CONTACT_POINT_ALGORITHMS ||
        !(IsTrigger(body0->getCollisionObject()) || IsTrigger(body1->getCollisionObject()))) {
        return btCollisionDispatcher::findAlgorithm(body0, body1, sharedManifold, queryType);
    }
    btCollisionAlgorithmConstructionInfo info(this, -1);
    // Bullet destroys the algorithm in place and returns its memory to the dispatcher, so it has
    // to be built in memory that came from there and not by a plain new.
    void* memory = allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
    return new (memory) TriggerOverlapAlgorithm(info);
}

}  // namespace engine::detail
