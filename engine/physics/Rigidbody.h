#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ProxyLink.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

namespace detail {
struct BodyProxy;
struct PhysicsAccess;
}  // namespace detail

// Puts its object under the physics simulation: a dynamic body moves by gravity, forces and
// contacts and writes its pose to the Transform after each step; a kinematic body moves only
// where it is told (Transform or MovePosition) and pushes dynamic ones. Its colliders are those
// on its object and on children without a rigidbody of their own. Units: kilograms, metres,
// seconds, radians. Settings apply at once; velocities and forces need an active object.
// Main thread only.
class Rigidbody final : public Component {
    ENGINE_COMPONENT(Rigidbody, "Rigidbody")
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    static void Reflect(TypeBuilder<Rigidbody>& t);
    ~Rigidbody() override;

    float GetMass() const { return m_mass; }
    void SetMass(float mass);
    // Linear drag: each step scales the velocity by 1 / (1 + drag x step).
    float GetDrag() const { return m_drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool GetUseGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return m_isKinematic; }
    void SetKinematic(bool kinematic);
    RigidbodyConstraints GetConstraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode GetCollisionDetectionMode() const { return m_collisionDetection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    Vector3 GetVelocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    // The body's pose as the simulation has it (the Transform's while it is not simulated).
    Vector3 GetPosition() const;
    Quaternion GetRotation() const;
    // Moves the body at the next physics step (call from FixedUpdate to move within it): a
    // kinematic body travels there during the step, pushing what is in its way; a dynamic one is
    // put there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);

    // A sleeping body is not simulated until something touches or wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

private:
    friend struct detail::PhysicsAccess;

    void OnEnable() override;
    void OnDisable() override;
    // Pushes the settings to the simulated body, if there is one.
    void ApplySettings();
    // Settings the simulation can only take by rebuilding the body.
    void RebuildBody();

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    CollisionDetectionMode m_collisionDetection = CollisionDetectionMode::Discrete;
    Vector3 m_velocity{};         // given to the body when it starts
    Vector3 m_angularVelocity{};  // given to the body when it starts
    detail::ProxyLink<detail::BodyProxy> m_proxy;
};

}  // namespace engine
