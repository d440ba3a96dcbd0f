/*
 * Keeps a collider's entry in the physics registry in step with its component state: enabling adds
 * it, disabling or destruction removes it, and setting changes re-register or reshape it. Whether
 * m_proxy is set decides if there is an entry to act on.
 */
#include "engine/physics/Collider.h"

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsShapes.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {}  // namespace

Collider::~Collider() {
    if (detail::ProxyRegistry* registry = detail::RegistryOf(bool(m_proxy))) {
        registry->RemoveCollider(*this);
    }
}

void Collider::OnEnable() {
    if (detail::PhysicsScene* scene = detail::CurrentScene()) {
        scene->registry.AddCollider(*this);
    }
}

void Collider::OnDisable() {
    if (detail::ProxyRegistry* registry = detail::RegistryOf(bool(m_proxy))) {
        registry->RemoveCollider(*this);
    }
}

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger == m_isTrigger) {
        return;
    }
    // Stored before the registry lookup, so the new value is kept even when there is no entry to
    // renew.
    m_isTrigger = isTrigger;
    detail::ProxyRegistry* registry = detail::RegistryOf(bool(m_proxy));
    if (!registry) {
        return;
    }
    // The collider may be gone once RemoveCollider returns, so the Ref is tested first in the
    // condition, before any member is touched.
    Ref<Collider> self(this);
    registry->RemoveCollider(*this);
    if (self && IsActiveAndEnabled() && !IsBeingDestroyed()) {
        registry->AddCollider(*this);
    }
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    m_material = material;
    MarkShapeChanged();
}

void Collider::MarkShapeChanged() {
    if (detail::ProxyRegistry* registry = detail::RegistryOf(bool(m_proxy))) {
        registry->ReshapeCollider(*this);
    }
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    if (m_proxy && m_proxy->placed) {
        return m_proxy->body ? m_proxy->body->rigidbody : nullptr;
    }
    return GetComponentInParent<Rigidbody>(true);
}

Bounds Collider::GetBounds() const {
    const Vector3 scale = GetTransform()->GetLossyScale();
    const btTransform pose = detail::ShapePose(*this, scale);
    btVector3 min;
    btVector3 max;
    // The registered shape fits only the exact scale it was built for. If the scale has since gone
    // from 1 to 2, a temporary shape is measured instead and the registered one stays as it is.
    if (m_proxy && m_proxy->shape.shape && m_proxy->builtScale == scale) {
        m_proxy->shape.shape->getAabb(pose, min, max);
    } else {
        BuildShape(scale, false).shape->getAabb(pose, min, max);
    }
    return Bounds::FromMinMax(detail::FromBullet(min), detail::FromBullet(max));
}

}  // namespace engine
