#pragma once

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, seen from the receiving collider: the normal points from
// the other collider towards this one; separation is negative while they overlap.
struct ContactPoint {
    Vector3 point{};
    Vector3 normal{};
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

namespace detail {
// A contact point as stored for the step, seen from the pair's first collider.
struct StoredContact {
    Vector3 point{};
    Vector3 normal{};
    float separation = 0.0f;
};
}  // namespace detail

// What OnCollisionEnter / Stay / Exit receive: the other collider and how the two touch. Valid
// only during the callback; an exit has no contact points.
class Collision {
public:
    Collision(Collider& self, Collider& other, const detail::StoredContact* contacts, int count,
              bool flipNormals, const Vector3& relativeVelocity, const Vector3& impulse);

    Collider& GetCollider() const { return *m_other; }
    // The other collider's rigidbody (or nullptr), its object, and the transform that moves it
    // (its rigidbody's, else its own).
    Rigidbody* GetRigidbody() const;
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
    // Velocity of this collider's body minus the other's, after the step.
    const Vector3& GetRelativeVelocity() const { return m_relativeVelocity; }
    // Total impulse the step applied to this collider's body through these contacts.
    const Vector3& GetImpulse() const { return m_impulse; }
    int GetContactCount() const { return m_count; }
    ContactPoint GetContact(int index) const;

private:
    Collider* m_self;
    Collider* m_other;
    const detail::StoredContact* m_contacts;
    int m_count;
    bool m_flipNormals;
    Vector3 m_relativeVelocity;
    Vector3 m_impulse;
};

}  // namespace engine
