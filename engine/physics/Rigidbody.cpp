/*
 * Passes the component's settings, velocities, forces and moves on to the Bullet body behind
 * m_proxy. The body is registered on enable and removed on disable or destruction. While there is
 * no proxy, velocities wait in the component's own fields, whereas forces and moves are dropped.
 * Setters store their value first and then have the registry push it to the body, or rebuild the
 * body when the kinematic flag changes. Forces act on the btRigidBody directly and wake it, while
 * moves are queued on the proxy for the registry to carry out.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {
namespace {

// The world-space inertia tensor applied to a vector (zero about frozen axes).
btVector3 ApplyInertia(const btRigidBody& body, const btVector3& vector) {
    const btVector3& inverse = body.getInvInertiaDiagLocal();
    // Bullet keeps the inverse of the inertia, with 0 for an axis that cannot turn. Such an axis
    // stays 0 here instead of dividing by zero: an inverse of (0.5, 0, 0.25) gives (2, 0, 4).
    const btVector3 diagonal(inverse.x() != 0 ? 1 / inverse.x() : 0,
                             inverse.y() != 0 ? 1 / inverse.y() : 0,
                             inverse.z() != 0 ? 1 / inverse.z() : 0);
    const btMatrix3x3& rotation = body.getWorldTransform().getBasis();
    // Read from the inside out: the transpose turns the world vector into the body's axes, the
    // diagonal scales it there, and the rotation brings it back. The angular factor comes last
    // because it applies to world axes. With a diagonal of (2, 3, 4) and a quarter turn about z,
    // world (1, 0, 0) becomes local (0, -1, 0), then (0, -3, 0), and returns as (3, 0, 0).
    return rotation * (diagonal * (rotation.transpose() * vector)) * body.getAngularFactor();
}

}  // namespace

// Covers a component destroyed while its proxy is still set, so that the registry does not keep
// its body.
Rigidbody::~Rigidbody() {
    if (detail::ProxyRegistry* registry = detail::RegistryOf(bool(m_proxy))) {
        registry->RemoveBody(*this);
    }
}

void Rigidbody::OnEnable() {
    if (detail::PhysicsScene* scene = detail::CurrentScene()) {
        scene->registry.AddBody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (detail::ProxyRegistry* registry = detail::RegistryOf(bool(m_proxy))) {
        registry->RemoveBody(*this);
    }
}

void Rigidbody::ApplySettings() {
    if (detail::ProxyRegistry* registry = detail::RegistryOf(bool(m_proxy))) {
        registry->ApplySettings(*this);
    }
}

void Rigidbody::RebuildBody() {
    if (detail::ProxyRegistry* registry = detail::RegistryOf(bool(m_proxy))) {
        registry->RebuildBody(*this);
    }
}

void Rigidbody::SetMass(float mass) {
    m_mass = mass;
    ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
    // A negative drag is stored as 0, so the getter can return something other than what was
    // passed in.
    m_drag = std::max(drag, 0.0f);
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = std::max(drag, 0.0f);
    ApplySettings();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    m_useGravity = useGravity;
    ApplySettings();
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Setting the same value again must not cost a rebuild of the body.
    if (kinematic != m_isKinematic) {
        m_isKinematic = kinematic;
        RebuildBody();
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    m_constraints = constraints;
    ApplySettings();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // Only the FreezePosition bits survive. Passing false therefore also clears rotation freezes
    // that were set one axis at a time through SetConstraints.
    const RigidbodyConstraints position = m_constraints & RigidbodyConstraints::FreezePosition;
    SetConstraints(freeze ? position | RigidbodyConstraints::FreezeRotation : position);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    m_collisionDetection = mode;
    ApplySettings();
}

Vector3 Rigidbody::GetVelocity() const {
    // With a body this is the live simulated value; without one it is the velocity stored for the
    // start.
    return m_proxy ? detail::FromBullet(m_proxy->body->getLinearVelocity()) : m_velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    // Three cases: with no body the value is kept for later, a dynamic body takes it at once, and
    // a kinematic body ignores it.
    if (!m_proxy) {
        m_velocity = velocity;
    } else if (!m_isKinematic) {
        m_proxy->body->setLinearVelocity(detail::ToBullet(velocity));
        // Setting a velocity does not wake a Bullet body, and a sleeping one would not move until
        // something else woke it.
        m_proxy->body->activate(true);
    }
}

Vector3 Rigidbody::GetAngularVelocity() const {
    return m_proxy ? detail::FromBullet(m_proxy->body->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (!m_proxy) {
        m_angularVelocity = velocity;
    } else if (!m_isKinematic) {
        m_proxy->body->setAngularVelocity(detail::ToBullet(velocity));
        m_proxy->body->activate(true);
    }
}

Vector3 Rigidbody::GetPosition() const {
    return m_proxy ? detail::FromBullet(m_proxy->body->getWorldTransform().getOrigin())
                   : GetTransform()->GetPosition();
}

Quaternion Rigidbody::GetRotation() const {
    return m_proxy ? detail::FromBullet(m_proxy->body->getWorldTransform().getRotation())
                   : GetTransform()->GetRotation();
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (detail::ProxyRegistry* registry = detail::RegistryOf(bool(m_proxy))) {
        // Position and rotation have separate flags, so a MovePosition and a MoveRotation made
        // before the same step combine into one pending move. A second MovePosition replaces the
        // first target. The proxy is used without a check of its own, which relies on RegistryOf
        // returning null when told there is no proxy.
        m_proxy->pendingMove.hasPosition = true;
        m_proxy->pendingMove.position = position;
        registry->QueueMove(*m_proxy.Get());
    }
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (detail::ProxyRegistry* registry = detail::RegistryOf(bool(m_proxy))) {
        m_proxy->pendingMove.hasRotation = true;
        m_proxy->pendingMove.rotation = rotation;
        registry->QueueMove(*m_proxy.Get());
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!m_proxy || m_isKinematic) {
        return;
    }
    btRigidBody& body = *m_proxy->body;
    const btVector3 value = detail::ToBullet(force);
    // An inverse mass of 0 means the body cannot be pushed, and the mass-scaled modes then apply
    // nothing.
    const float mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
    // Forces add up until the next step integrates them, while impulses change the velocity at
    // once. Multiplying by the mass cancels Bullet's own division: at mass 2 an acceleration of 3
    // becomes a force of 6, which Bullet turns back into 3.
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(value * mass);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            body.applyCentralImpulse(value * mass);
            break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!m_proxy || m_isKinematic) {
        return;
    }
    btRigidBody& body = *m_proxy->body;
    const btVector3 value = detail::ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(value);
            break;
        case ForceMode::Acceleration:
            // The same cancelling as with the mass in AddForce, but the inertia differs by axis
            // and turns with the body, so it takes ApplyInertia instead of a single factor.
            body.applyTorque(ApplyInertia(body, value));
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            body.applyTorqueImpulse(ApplyInertia(body, value));
            break;
    }
    body.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (!m_proxy || m_isKinematic) {
        return;
    }
    btRigidBody& body = *m_proxy->body;
    const btVector3 value = detail::ToBullet(force);
    // Bullet wants the offset from the centre of mass along world axes, not a world point. With
    // the centre at (1, 0, 0) and the position at (1, 2, 0) the arm is (0, 2, 0), and a force of
    // (3, 0, 0) there adds a torque of (0, 0, -6).
    const btVector3 arm = detail::ToBullet(position) - body.getCenterOfMassPosition();
    const float mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(value, arm);
            break;
        case ForceMode::Acceleration:
            // Only the mass is cancelled here; the spin this causes still depends on the body's
            // inertia.
            body.applyForce(value * mass, arm);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(value, arm);
            break;
        case ForceMode::VelocityChange:
            body.applyImpulse(value * mass, arm);
            break;
    }
    body.activate(true);
}

void Rigidbody::Sleep() {
    if (m_proxy && !m_isKinematic) {
        btRigidBody& body = *m_proxy->body;
        // The velocities are cleared first, otherwise the body would carry on with its old motion
        // when woken.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (m_proxy && !m_isKinematic) {
        m_proxy->body->activate(true);
    }
}

// False for a kinematic body and for one that is not simulated, not just for one that is awake.
bool Rigidbody::IsSleeping() const {
    return m_proxy && !m_isKinematic && m_proxy->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
