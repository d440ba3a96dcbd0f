#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"

class btBvhTriangleMeshShape;

namespace engine {

// Triangles for mesh colliders: vertex positions and three vertex indices per triangle.
// Immutable once made and shared by the colliders that use it; the search tree for static
// triangle meshes is built once, on first use.
class CollisionMesh {
public:
    CollisionMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
    ~CollisionMesh();
    CollisionMesh(const CollisionMesh&) = delete;
    CollisionMesh& operator=(const CollisionMesh&) = delete;

    const std::vector<Vector3>& GetVertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& GetIndices() const { return m_indices; }
    // At least one triangle, and every index names a vertex.
    bool IsValid() const { return m_valid; }

    // The unscaled triangle shape, owned by the mesh and shared by its colliders (physics
    // internals only); nullptr for an invalid mesh.
    btBvhTriangleMeshShape* GetTriangleShape() const;

private:
    struct TriangleData;

    std::vector<Vector3> m_vertices;
    std::vector<std::uint32_t> m_indices;
    bool m_valid = false;
    mutable std::unique_ptr<TriangleData> m_triangles;
};

}  // namespace engine
