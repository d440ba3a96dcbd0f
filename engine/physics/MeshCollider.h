#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

// A collider made from a mesh: its convex hull when m_convex, else its triangles. Triangle
// meshes suit static and kinematic colliders only (a dynamic body uses the hull, with a warning);
// a trigger must be convex to report what is inside it.
class MeshCollider final : public Collider {
    ENGINE_COMPONENT(MeshCollider, "MeshCollider")
public:
    static void Reflect(TypeBuilder<MeshCollider>& t);
    const std::shared_ptr<const CollisionMesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    bool IsConvex() const { return m_convex; }
    void SetConvex(bool convex);

private:
    detail::BuiltShape BuildShape(const Vector3& scale, bool convexOnly) const override;

    std::shared_ptr<const CollisionMesh> m_mesh;
    bool m_convex = false;
};

}  // namespace engine
