// The serialised fields of the physics components, as content names them.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/SharedResourceCodec.h"

namespace engine {

// The strings are the names that content uses, so a member can be renamed in C++ as long as its
// string stays the same; changing the string cuts the field off from existing content.
void PhysicMaterial::Reflect(TypeBuilder<PhysicMaterial>& t) {
    t.Field("m_friction", &PhysicMaterial::m_friction)
        .Field("m_bounciness", &PhysicMaterial::m_bounciness)
        .Field("m_rollingFriction", &PhysicMaterial::m_rollingFriction);
}

// Registered once here for the box, sphere, capsule and mesh colliders, which each bring these
// fields in through Base. A field added here therefore reaches all four.
void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("m_isTrigger", &Collider::m_isTrigger).Field("m_material", &Collider::m_material);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>()
        .Field("m_center", &BoxCollider::m_center)
        .Field("m_size", &BoxCollider::m_size);
}

// The centre is registered by each shape that has one, not by Collider, because a mesh collider
// has none.
void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>()
        .Field("m_center", &SphereCollider::m_center)
        .Field("m_radius", &SphereCollider::m_radius);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>()
        .Field("m_center", &CapsuleCollider::m_center)
        .Field("m_radius", &CapsuleCollider::m_radius)
        .Field("m_height", &CapsuleCollider::m_height)
        .Field("m_direction", &CapsuleCollider::m_direction);
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>()
        .Field("m_mesh", &MeshCollider::m_mesh)
        .Field("m_convex", &MeshCollider::m_convex);
}

// The 2D colliders have a base of their own, separate from Collider. It carries the offset for
// both 2D shapes, so they add only their sizes, and it has no material field.
void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Field("m_isTrigger", &Collider2D::m_isTrigger).Field("m_offset", &Collider2D::m_offset);
}

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    t.Base<Collider2D>().Field("m_size", &BoxCollider2D::m_size);
}

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    t.Base<Collider2D>().Field("m_radius", &CircleCollider2D::m_radius);
}

// Velocities are registered along with the settings, so content can describe a body that is
// already moving. OnePerObject applies to the whole type, not to the field before it, and no other
// type here asks for it.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.Field("m_mass", &Rigidbody::m_mass)
        .Field("m_drag", &Rigidbody::m_drag)
        .Field("m_angularDrag", &Rigidbody::m_angularDrag)
        .Field("m_useGravity", &Rigidbody::m_useGravity)
        .Field("m_isKinematic", &Rigidbody::m_isKinematic)
        .Field("m_constraints", &Rigidbody::m_constraints)
        .Field("m_collisionDetection", &Rigidbody::m_collisionDetection)
        .Field("m_velocity", &Rigidbody::m_velocity)
        .Field("m_angularVelocity", &Rigidbody::m_angularVelocity)
        .OnePerObject();
}

}  // namespace engine
