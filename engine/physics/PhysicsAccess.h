/*
 * Forwards to private members of Collider and Rigidbody, so that physics code such as
 * Physics::ComputePenetration can reach them without their becoming public.
 */
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

// The physics internals' way into the private parts of colliders and rigidbodies.
struct PhysicsAccess {
    static ColliderProxy* Proxy(const Collider& collider) { return collider.m_proxy.Get(); }
    static void SetProxy(Collider& collider, ColliderProxy* proxy) { collider.m_proxy.Set(proxy); }
    // Ends in the collider's own override, so a MeshCollider answers with its hull or its
    // triangles.
    static BuiltShape BuildShape(const Collider& collider, const Vector3& scale, bool convexOnly) {
        return collider.BuildShape(scale, convexOnly);
    }
    static Vector3 ShapeCenter(const Collider& collider) { return collider.GetShapeCenter(); }

    static BodyProxy* Proxy(const Rigidbody& body) { return body.m_proxy.Get(); }
    static void SetProxy(Rigidbody& body, BodyProxy* proxy) { body.m_proxy.Set(proxy); }
    // Refers to the body's own field: it follows later changes and must not be kept beyond the
    // body.
    static const Vector3& StartVelocity(const Rigidbody& body) { return body.m_velocity; }
    static const Vector3& StartAngularVelocity(const Rigidbody& body) {
        return body.m_angularVelocity;
    }
};

}  // namespace engine::detail
