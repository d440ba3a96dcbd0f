/*
 * Checks the index list once at construction and builds a Bullet triangle shape on the first
 * request for one. The shape reads the mesh's own vectors, so the mesh must outlive every use of
 * it.
 */
#include "engine/physics/CollisionMesh.h"

#include <btBulletCollisionCommon.h>

namespace engine {

// Bullet reads the mesh's own arrays in place; they never change after construction.
struct CollisionMesh::TriangleData {
    // Declared before the shape that points to it, so it is destroyed after it.
    btTriangleIndexVertexArray arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

CollisionMesh::CollisionMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices)
    : m_vertices(std::move(vertices)), m_indices(std::move(indices)) {
    // Seven indices, for example, leave an incomplete triangle and make the whole mesh invalid.
    m_valid = !m_indices.empty() && m_indices.size() % 3 == 0;
    for (std::uint32_t index : m_indices) {
        m_valid = m_valid && index < m_vertices.size();
    }
}

// Defined here because unique_ptr needs the complete TriangleData to delete it.
CollisionMesh::~CollisionMesh() = default;

btBvhTriangleMeshShape* CollisionMesh::GetTriangleShape() const {
    if (!m_valid) {
        return nullptr;
    }
    if (!m_triangles) {
        auto data = std::make_unique<TriangleData>();
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(m_indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_indices.data());
        part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        part.m_numVertices = static_cast<int>(m_vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_vertices.data());
        part.m_vertexStride = sizeof(Vector3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        data->arrays.addIndexedMesh(part, PHY_INTEGER);
        data->shape = std::make_unique<btBvhTriangleMeshShape>(&data->arrays, true);
        // Moving the pointer leaves the heap object where it is, so the shape's pointer to the
        // arrays stays good.
        m_triangles = std::move(data);
    }
    return m_triangles->shape.get();
}

}  // namespace engine
