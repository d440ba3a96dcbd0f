/*
 * Builds Bullet shapes with scale baked in, and the scale-free world pose that goes with them.
 * Box, sphere and capsule expect sizes that are already scaled, while hull and triangle shapes
 * take raw mesh data and apply the scale themselves. Each BuiltShape owns its shape, and only the
 * triangle shape also has to hold on to its source mesh.
 */
#include "engine/physics/PhysicsShapes.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

#include "engine/object/Transform.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/PhysicsAccess.h"

namespace engine::detail {
namespace {

// Keeps a size or scale of zero from producing a shape without volume.
constexpr float kMinimumExtent = 1e-4f;

// Negative sizes, as from a mirrored scale, count by their absolute value.
Vector3 AtLeast(const Vector3& v, float minimum) {
    return {std::max(std::fabs(v.x), minimum), std::max(std::fabs(v.y), minimum),
            std::max(std::fabs(v.z), minimum)};
}

}  // namespace

BuiltShape MakeEmptyShape() {
    return {std::make_unique<btCompoundShape>(false, 0), nullptr, false};
}

BuiltShape MakeBoxShape(const Vector3& halfExtents) {
    // Bullet keeps the margin of a small box inside it by itself.
    auto box = std::make_unique<btBoxShape>(ToBullet(AtLeast(halfExtents, kMinimumExtent)));
    return {std::move(box), nullptr, false};
}

BuiltShape MakeSphereShape(float radius) {
    return {std::make_unique<btSphereShape>(std::max(std::fabs(radius), kMinimumExtent)), nullptr,
            false};
}

BuiltShape MakeCapsuleShape(float radius, float height, int axis) {
    const float r = std::max(std::fabs(radius), kMinimumExtent);
    // Bullet wants the length between the cap centres. Radius 0.5 and height 2 give 1; height 0.6
    // would give -0.4, so it becomes 0 and the capsule is a sphere.
    const float cylinder = std::max(std::fabs(height) - 2.0f * r, 0.0f);
    std::unique_ptr<btCollisionShape> shape;
    if (axis == 0) {
        shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    } else if (axis == 2) {
        shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    } else {
        shape = std::make_unique<btCapsuleShape>(r, cylinder);
    }
    return {std::move(shape), nullptr, false};
}

BuiltShape MakeHullShape(const std::vector<Vector3>& points, const Vector3& scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& point : points) {
        // Passing false puts off the bounds update for each point; setLocalScaling below
        // recomputes them once for all.
        hull->addPoint(ToBullet(point), false);
    }
    hull->setLocalScaling(ToBullet(scale));
    // A hull's margin lies outside it: small for small hulls.
    btVector3 min;
    btVector3 max;
    hull->getAabb(btTransform::getIdentity(), min, max);
    // Must follow the scaling, because the half extents passed here decide how small the margin
    // gets.
    hull->setSafeMargin((max - min) * 0.5f);
    return {std::move(hull), nullptr, false};
}

BuiltShape MakeTriangleShape(const std::shared_ptr<const CollisionMesh>& mesh,
                             const Vector3& scale) {
    auto scaled =
        std::make_unique<btScaledBvhTriangleMeshShape>(mesh->GetTriangleShape(), ToBullet(scale));
    // The scaled shape only points at the mesh's triangle shape, so the mesh goes into keepAlive.
    // The true marks it concave, which ResolveCollider looks for.
    return {std::move(scaled), mesh, true};
}

btTransform ShapePose(const Collider& collider, const Vector3& lossyScale) {
    const Transform& transform = *collider.GetTransform();
    const Quaternion rotation = transform.GetRotation();
    // The centre is scaled before it is rotated, as the scale is along the object's own axes:
    // centre (1, 0, 0) with scale 2 and a quarter turn about z ends up at (0, 2, 0) from the
    // object.
    const Vector3 center = PhysicsAccess::ShapeCenter(collider) * lossyScale;
    return MakePose(transform.GetPosition() + rotation * center, rotation);
}

}  // namespace engine::detail
