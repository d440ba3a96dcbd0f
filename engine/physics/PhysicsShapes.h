#pragma once

#include <memory>
#include <vector>

#include "engine/physics/PhysicsProxies.h"

namespace engine {
class CollisionMesh;
class Collider;
}  // namespace engine

// Bullet shapes for the colliders, already scaled to world units (physics internals only).
namespace engine::detail {

// A shape that touches nothing (a mesh collider without a usable mesh).
BuiltShape MakeEmptyShape();
BuiltShape MakeBoxShape(const Vector3& halfExtents);
BuiltShape MakeSphereShape(float radius);
// height is the whole length along the axis (0 x, 1 y, 2 z), caps included.
BuiltShape MakeCapsuleShape(float radius, float height, int axis);
BuiltShape MakeHullShape(const std::vector<Vector3>& points, const Vector3& scale);
// The shape keeps the mesh alive.
BuiltShape MakeTriangleShape(const std::shared_ptr<const CollisionMesh>& mesh,
                             const Vector3& scale);

// The world pose of a collider's shape: its object's position and rotation, moved to the
// scaled shape centre. Scale is baked into the shape itself.
btTransform ShapePose(const Collider& collider, const Vector3& lossyScale);

}  // namespace engine::detail
