/*
 * Turns the settings of box, sphere and capsule colliders into shapes at a given world scale.
 * Setters store the value and mark the shape as changed; BuildShape later combines the stored size
 * with the scale. The centre plays no part in the shape itself.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsShapes.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

float LargestAxis(const Vector3& scale) {
    return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

}  // namespace

void BoxCollider::SetCenter(const Vector3& center) {
    m_center = center;
    MarkShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    m_size = size;
    MarkShapeChanged();
}

detail::BuiltShape BoxCollider::BuildShape(const Vector3& scale, bool) const {
    // Passes half of the scaled size: size 2 at scale 3 gives 3 on that axis.
    return detail::MakeBoxShape(m_size * scale * 0.5f);
}

void SphereCollider::SetCenter(const Vector3& center) {
    m_center = center;
    MarkShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    m_radius = radius;
    MarkShapeChanged();
}

detail::BuiltShape SphereCollider::BuildShape(const Vector3& scale, bool) const {
    // A sphere cannot stretch, so scale (1, -4, 2) multiplies the radius by 4.
    return detail::MakeSphereShape(m_radius * LargestAxis(scale));
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    m_center = center;
    MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    m_radius = radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = height;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    m_direction = std::clamp(axis, 0, 2);
    MarkShapeChanged();
}

detail::BuiltShape CapsuleCollider::BuildShape(const Vector3& scale, bool) const {
    const int axis = std::clamp(m_direction, 0, 2);
    const float along = std::fabs(scale[axis]);
    // The other two axes wrap round: for axis 1 they are 2 and 0. With scale (1, 2, 3), radius 0.5
    // and height 2, this passes radius 1.5 and height 4.
    const float across =
        std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
    return detail::MakeCapsuleShape(m_radius * across, m_height * along, axis);
}

}  // namespace engine
