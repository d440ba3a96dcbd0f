/*
 * Holds a collision mesh and builds a hull or triangle shape from it; each setter marks the shape
 * as changed.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsShapes.h"

namespace engine {

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    m_mesh = std::move(mesh);
    MarkShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    m_convex = convex;
    MarkShapeChanged();
}

detail::BuiltShape MeshCollider::BuildShape(const Vector3& scale, bool convexOnly) const {
    // The sign is dropped, so a scale of (-2, 1, 1) builds the same shape as (2, 1, 1).
    const Vector3 size(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    // Callers still get a shape, an empty one, when the mesh is missing or invalid.
    if (!m_mesh || !m_mesh->IsValid()) {
        Log::Warning("MeshCollider on '" + GetGameObject()->GetName() + "' has no usable mesh");
        return detail::MakeEmptyShape();
    }
    if (m_convex || convexOnly) {
        return detail::MakeHullShape(m_mesh->GetVertices(), size);
    }
    return detail::MakeTriangleShape(m_mesh, size);
}

}  // namespace engine
