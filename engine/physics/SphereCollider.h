#pragma once

#include "engine/physics/Collider.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

// A ball of m_radius (local units, scaled by the largest axis of the lossy scale) at m_center.
class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider, "SphereCollider")
public:
    static void Reflect(TypeBuilder<SphereCollider>& t);
    const Vector3& GetCenter() const { return m_center; }
    void SetCenter(const Vector3& center);
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius);

private:
    detail::BuiltShape BuildShape(const Vector3& scale, bool convexOnly) const override;
    Vector3 GetShapeCenter() const override { return m_center; }

    Vector3 m_center{};
    float m_radius = 0.5f;
};

}  // namespace engine
