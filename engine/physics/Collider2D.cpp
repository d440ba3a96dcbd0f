/*
 * Enters 2D colliders in the scene's trigger tracker while they are enabled and works out their
 * world shapes on request. Shapes are not cached here, so a new size, offset or transform shows in
 * the next GetWorldShape call.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/object/Transform.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

Collider2D::~Collider2D() {
    // Without a proxy there is no entry to remove, so the scene is not even looked up.
    detail::PhysicsScene* scene = m_proxy ? detail::CurrentScene() : nullptr;
    if (scene) {
        scene->triggers2D.Remove(*this);
    }
}

void Collider2D::OnEnable() {
    if (detail::PhysicsScene* scene = detail::CurrentScene()) {
        scene->triggers2D.Add(*this);
    }
}

void Collider2D::OnDisable() {
    detail::PhysicsScene* scene = m_proxy ? detail::CurrentScene() : nullptr;
    if (scene) {
        scene->triggers2D.Remove(*this);
    }
}

Vector2 Collider2D::WorldCenter() const {
    return Vector2(GetTransform()->TransformPoint(Vector3(m_offset, 0.0f)));
}

detail::Shape2D BoxCollider2D::GetWorldShape() const {
    const Transform& transform = *GetTransform();
    const Vector3 scale = transform.GetLossyScale();
    const Vector2 right(transform.GetRotation() * vec3::right);
    detail::Shape2D shape;
    shape.center = WorldCenter();
    // Mirrored scales still give positive extents: size 2 at scale -3 becomes 6, halved to 3.
    shape.halfExtents =
        Vector2(std::fabs(m_size.x * scale.x), std::fabs(m_size.y * scale.y)) * 0.5f;
    // When the object's x axis points along world z, its x-y part has almost no length and cannot
    // be normalized; the default axes then stay.
    if (glm::length(right) > 1e-6f) {
        shape.axisX = glm::normalize(right);
        shape.axisY = Vector2(-shape.axisX.y, shape.axisX.x);
    }
    return shape;
}

detail::Shape2D CircleCollider2D::GetWorldShape() const {
    const Vector3 scale = GetTransform()->GetLossyScale();
    detail::Shape2D shape;
    shape.circle = true;
    shape.center = WorldCenter();
    // Radius 0.5 at scale (2, -3) gives 0.5 x 3 = 1.5.
    shape.radius = std::fabs(m_radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return shape;
}

}  // namespace engine
