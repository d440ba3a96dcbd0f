#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// A named morph target: per-vertex offsets added at full weight (100).
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaVertices;
    std::vector<Vector3> deltaNormals;  // empty: normals unchanged
};

class Mesh;

// A simpler stand-in for a mesh, drawn while the object covers at most `screenHeight` of the
// view's height (1: the whole height).
struct MeshLod {
    std::shared_ptr<Mesh> mesh;
    float screenHeight = 0.0f;
};

// Triangle geometry: vertices with normals, texture coordinates and colours, and index triples.
// A triangle (a, b, c) faces the side its cross(b - a, c - a) points to (clockwise seen from
// the front). Always held by shared_ptr (Create): back-ends track it through weak references.
// Every change bumps GetVersion so uploaded copies are refreshed. Main thread.
class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    static std::shared_ptr<Mesh> Create(std::string name = "Mesh");

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    const std::vector<Vector3>& GetVertices() const { return m_vertices; }
    const std::vector<Vector3>& GetNormals() const { return m_normals; }
    const std::vector<Vector2>& GetUv() const { return m_uv; }
    const std::vector<Color>& GetColors() const { return m_colors; }
    const std::vector<std::uint32_t>& GetTriangles() const { return m_triangles; }
    std::size_t GetVertexCount() const { return m_vertices.size(); }

    // Setting the vertices keeps the other channels only if they still match in length.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUv(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);
    // Indices past the vertex count are refused (error, triangles left as they were).
    bool SetTriangles(std::vector<std::uint32_t> triangles);
    // Smooth normals: every triangle's face normal added to its corners, normalised.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return m_bounds; }

    // Shapes must have one delta per vertex (else refused with an error). Returns its index.
    int AddBlendShape(BlendShape shape);
    int GetBlendShapeCount() const { return static_cast<int>(m_blendShapes.size()); }
    // -1 when there is no shape of that name.
    int GetBlendShapeIndex(const std::string& name) const;
    const BlendShape& GetBlendShape(int index) const { return m_blendShapes.at(index); }

    // Simpler versions for small on-screen sizes (kept sorted, largest screen height first).
    void SetLods(std::vector<MeshLod> lods);
    const std::vector<MeshLod>& GetLods() const { return m_lods; }
    // The simplest version allowed at this fraction of the view's height; this mesh when none.
    const Mesh& SelectLod(float screenHeight) const;

    std::uint64_t GetVersion() const { return m_version; }
    // Marks the mesh changed (after editing in place through the Mutable accessors).
    void MarkChanged() { ++m_version; }
    std::vector<Vector3>& MutableVertices() { return m_vertices; }
    std::vector<Vector3>& MutableNormals() { return m_normals; }

private:
    struct Key {};

public:
    Mesh(Key, std::string name) : m_name(std::move(name)) {}

private:
    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<std::uint32_t> m_triangles;
    std::vector<BlendShape> m_blendShapes;
    std::vector<MeshLod> m_lods;
    Bounds m_bounds{};
    std::uint64_t m_version = 1;
};

}  // namespace engine
