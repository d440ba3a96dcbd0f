/*
 * Supplies the box-specific half of a 3D collider: the centre and size stored here go out through
 * the BuildShape and GetShapeCenter overrides, while enabling, trigger state and world bounds are
 * handled by the base class.
 */
#pragma once

#include "engine/physics/Collider.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

// A box of m_size (full edge lengths, local units) around m_center.
class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider, "BoxCollider")
public:
    static void Reflect(TypeBuilder<BoxCollider>& t);
    const Vector3& GetCenter() const { return m_center; }
    void SetCenter(const Vector3& center);
    const Vector3& GetSize() const { return m_size; }
    void SetSize(const Vector3& size);

private:
    detail::BuiltShape BuildShape(const Vector3& scale, bool convexOnly) const override;
    Vector3 GetShapeCenter() const override { return m_center; }

    Vector3 m_center{};
    Vector3 m_size{vec3::one};
};

}  // namespace engine
