/*
 * Static entry points that forward to whichever PhysicsWorld is current. Settings go straight to
 * the world and fall back to a fixed answer, or do nothing, when there is none. Scene queries run
 * through SceneForQuery, which synchronises first, then FilterFor, and then the search functions
 * in detail. The overlap queries build a temporary shape and share Overlap, which returns proxies
 * that ToRefs turns into references for game code.
 */
#include "engine/physics/Physics.h"

#include "engine/object/Transform.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsShapes.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// The current world's scene brought up to date for a query, or nullptr.
detail::PhysicsScene* SceneForQuery() {
    detail::PhysicsScene* scene = detail::CurrentScene();
    if (scene) {
        // Without this a query would search the colliders where they were last synchronised, not
        // where their transforms are now.
        scene->registry.Synchronise();
    }
    return scene;
}

// An explicit choice by the caller beats the scene's setting: with queriesHitTriggers true,
// UseGlobal hits triggers, while any value other than UseGlobal and Collide leaves them out.
detail::QueryFilter FilterFor(const detail::PhysicsScene& scene, std::uint32_t layerMask,
                              QueryTriggerInteraction triggers) {
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                                 ? scene.queriesHitTriggers
                                 : triggers == QueryTriggerInteraction::Collide;
    return {layerMask, hitTriggers};
}

// Keeps the order of the proxies, so results come out in the order the search gave.
std::vector<Ref<Collider>> ToRefs(const std::vector<detail::ColliderProxy*>& proxies) {
    std::vector<Ref<Collider>> colliders;
    colliders.reserve(proxies.size());
    for (detail::ColliderProxy* proxy : proxies) {
        colliders.emplace_back(proxy->collider);
    }
    return colliders;
}

// The list is empty both when nothing overlaps and when there is no world. Callers that only need
// a yes or no pass firstOnly and test for emptiness.
std::vector<detail::ColliderProxy*> Overlap(const btCollisionShape& shape, const btTransform& pose,
                                            std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers, bool firstOnly) {
    detail::PhysicsScene* scene = SceneForQuery();
    if (!scene) {
        return {};
    }
    return detail::OverlapShape(*scene, shape, pose, FilterFor(*scene, layerMask, triggers),
                                firstOnly);
}

// Places a shape whose centre is offset from its object. The scale is already built into the
// shape, so here it only stretches the offset: centre (0, 1, 0), scale (1, 2, 1) and position (5,
// 0, 0) without rotation give (5, 2, 0).
btTransform PoseOfShape(const Collider& collider, const Vector3& position,
                        const Quaternion& rotation, const Vector3& scale) {
    const Vector3 center = detail::PhysicsAccess::ShapeCenter(collider) * scale;
    return detail::MakePose(position + rotation * center, rotation);
}

}  // namespace

Vector3 Physics::GetGravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // Zero gravity is the answer without a world.
    return world ? world->GetGravity() : Vector3{};
}

void Physics::SetGravity(const Vector3& gravity) {
    // Without a world the value is dropped, not remembered for a world made later. The other
    // setters here behave the same way.
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->SetGravity(gravity);
    }
}

bool Physics::GetQueriesHitTriggers() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // True without a world, which matches the default named in the header.
    return !world || world->GetQueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->SetQueriesHitTriggers(hit);
    }
}

void Physics::SetLayerName(int layer, std::string name) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->SetLayerName(layer, std::move(name));
    }
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->IgnoreLayerCollision(a, b, ignore);
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // The layer table stores which layers collide, so the answer is inverted. Without a world no
    // pair of layers counts as ignored.
    return world && !world->GetLayers().Collide(a, b);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->SyncTransforms();
    }
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    detail::PhysicsScene* scene = SceneForQuery();
    // The && also guards FilterFor, which dereferences the scene. Without a world, hit is left as
    // the caller passed it.
    return scene && detail::RaycastNearest(*scene, origin, direction, maxDistance,
                                           FilterFor(*scene, layerMask, triggers), &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    detail::PhysicsScene* scene = SceneForQuery();
    // The null result pointer asks for the yes or no alone.
    return scene && detail::RaycastNearest(*scene, origin, direction, maxDistance,
                                           FilterFor(*scene, layerMask, triggers), nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    detail::PhysicsScene* scene = SceneForQuery();
    if (!scene) {
        return {};
    }
    return detail::RaycastEvery(*scene, origin, direction, maxDistance,
                                FilterFor(*scene, layerMask, triggers));
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& center, float radius,
                                                  std::uint32_t layerMask,
                                                  QueryTriggerInteraction triggers) {
    // Held in a local so that the shape outlives the search that uses it by reference.
    const detail::BuiltShape sphere = detail::MakeSphereShape(radius);
    return ToRefs(Overlap(*sphere.shape, detail::MakePose(center, {}), layerMask, triggers, false));
}

std::vector<Ref<Collider>> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                               const Quaternion& rotation, std::uint32_t layerMask,
                                               QueryTriggerInteraction triggers) {
    const detail::BuiltShape box = detail::MakeBoxShape(halfExtents);
    return ToRefs(
        Overlap(*box.shape, detail::MakePose(center, rotation), layerMask, triggers, false));
}

bool Physics::CheckSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
    const detail::BuiltShape sphere = detail::MakeSphereShape(radius);
    // The last argument, firstOnly, is true since one overlap settles the answer. The pose needs
    // no rotation for a sphere.
    return !Overlap(*sphere.shape, detail::MakePose(center, {}), layerMask, triggers, true).empty();
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents,
                       const Quaternion& rotation, std::uint32_t layerMask,
                       QueryTriggerInteraction triggers) {
    const detail::BuiltShape box = detail::MakeBoxShape(halfExtents);
    return !Overlap(*box.shape, detail::MakePose(center, rotation), layerMask, triggers, true)
                .empty();
}

// Builds both shapes afresh instead of taking them from the simulation, so neither collider has to
// be registered in it.
bool Physics::ComputePenetration(const Collider& a, const Vector3& positionA,
                                 const Quaternion& rotationA, const Collider& b,
                                 const Vector3& positionB, const Quaternion& rotationB,
                                 Vector3& direction, float& distance) {
    // The caller supplies the poses, so the scene is taken without synchronising the registry.
    // When this returns false here, direction and distance are untouched.
    detail::PhysicsScene* scene = detail::CurrentScene();
    if (!scene) {
        return false;
    }
    const Vector3 scaleA = a.GetTransform()->GetLossyScale();
    const Vector3 scaleB = b.GetTransform()->GetLossyScale();
    // With convexOnly false, a mesh collider that is not convex is tested by its triangles rather
    // than its hull.
    const detail::BuiltShape shapeA = detail::PhysicsAccess::BuildShape(a, scaleA, false);
    const detail::BuiltShape shapeB = detail::PhysicsAccess::BuildShape(b, scaleB, false);
    // Each pose must use the same scale as its shape, or the centre offset would not fit the
    // shape's size.
    return detail::PenetrationBetween(
        *scene, *shapeA.shape, PoseOfShape(a, positionA, rotationA, scaleA), *shapeB.shape,
        PoseOfShape(b, positionB, rotationB, scaleB), direction, distance);
}

}  // namespace engine
