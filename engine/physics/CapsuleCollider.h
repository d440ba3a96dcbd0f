#pragma once

#include "engine/physics/Collider.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

// A capsule along one local axis (m_direction: 0 x, 1 y, 2 z): m_height is its whole length,
// caps included (never less than 2 x m_radius).
class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider, "CapsuleCollider")
public:
    static void Reflect(TypeBuilder<CapsuleCollider>& t);
    const Vector3& GetCenter() const { return m_center; }
    void SetCenter(const Vector3& center);
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_height; }
    void SetHeight(float height);
    int GetDirection() const { return m_direction; }
    void SetDirection(int axis);

private:
    detail::BuiltShape BuildShape(const Vector3& scale, bool convexOnly) const override;
    Vector3 GetShapeCenter() const override { return m_center; }

    Vector3 m_center{};
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace engine
