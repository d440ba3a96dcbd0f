/*
 * Presents one stored contact pair from the receiving collider's side. The contacts are borrowed
 * by pointer, so their array must outlive this object, and normals are turned only on reading,
 * which lets both colliders share one array.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collision::Collision(Collider& self, Collider& other, const detail::StoredContact* contacts,
                     int count, bool flipNormals, const Vector3& relativeVelocity,
                     const Vector3& impulse)
    : m_self(&self),
      m_other(&other),
      m_contacts(contacts),
      m_count(count),
      m_flipNormals(flipNormals),
      m_relativeVelocity(relativeVelocity),
      m_impulse(impulse) {}

Rigidbody* Collision::GetRigidbody() const {
    return m_other->GetAttachedRigidbody();
}

GameObject* Collision::GetGameObject() const {
    return m_other->GetGameObject();
}

Transform* Collision::GetTransform() const {
    Rigidbody* body = GetRigidbody();
    return body ? body->GetTransform() : m_other->GetTransform();
}

ContactPoint Collision::GetContact(int index) const {
    // A bad index gives a default point whose two collider pointers are null.
    if (index < 0 || index >= m_count) {
        return {};
    }
    const detail::StoredContact& stored = m_contacts[index];
    // With the flip set, a stored normal (0, 1, 0) reads as (0, -1, 0).
    return {stored.point, m_flipNormals ? -stored.normal : stored.normal, stored.separation, m_self,
            m_other};
}

}  // namespace engine
