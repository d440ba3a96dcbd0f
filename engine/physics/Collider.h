#pragma once

#include "engine/math/Bounds.h"
#include "engine/object/Behaviour.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ProxyLink.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

class Rigidbody;

namespace detail {
struct BuiltShape;
struct ColliderProxy;
struct PhysicsAccess;
}  // namespace detail

// Base of the 3D colliders: a shape on its object, scaled by the object's lossy scale, taking
// part in the simulation while it is active and enabled. It moves with the nearest Rigidbody on
// its object or a parent; without one it is static and follows its transform when moved.
// A trigger reports overlaps (OnTrigger*) instead of colliding. Main thread only.
class Collider : public Behaviour {
public:
    static void Reflect(TypeBuilder<Collider>& t);
    bool IsTrigger() const { return m_isTrigger; }
    // A collider that becomes or stops being a trigger leaves every contact and starts afresh.
    void SetTrigger(bool isTrigger);
    const PhysicMaterial& GetMaterial() const { return m_material; }
    void SetMaterial(const PhysicMaterial& material);

    // The rigidbody this collider moves with, or nullptr.
    Rigidbody* GetAttachedRigidbody() const;
    // World-space box around the shape at its transform's pose, also while switched off.
    Bounds GetBounds() const;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
    ~Collider() override;

    // Derived setters call this after a shape setting changed.
    void MarkShapeChanged();

private:
    friend struct detail::PhysicsAccess;

    // The shape in world units for the object's lossy scale, centred on the shape's centre;
    // convexOnly asks for a convex shape (the collider of a dynamic body).
    virtual detail::BuiltShape BuildShape(const Vector3& scale, bool convexOnly) const = 0;
    // Offset of the shape from the object's origin, in the object's local (unscaled) units.
    virtual Vector3 GetShapeCenter() const { return {}; }

    void OnEnable() override;
    void OnDisable() override;

    bool m_isTrigger = false;
    PhysicMaterial m_material;
    detail::ProxyLink<detail::ColliderProxy> m_proxy;
};

}  // namespace engine
