/*
 * Stores replacement geometry, derives normals and bounds from it, and picks the level of detail
 * to draw. Vertices come first: the triangle and blend shape checks measure against the current
 * vertex count, and the bounds are taken from the vertices. Successful geometry changes end in
 * MarkChanged, so the version number tells users of the mesh that their copy is old. Refused input
 * is logged and leaves the mesh untouched.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/VectorMath.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
    // The constructor is public because make_shared has to reach it, but Key is private, so
    // outside code has to come through here.
    return std::make_shared<Mesh>(Key{}, std::move(name));
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    m_vertices = std::move(vertices);
    const std::size_t count = m_vertices.size();
    // Compared with the new count: going from 4 to 6 vertices empties a list of 4 normals, while a
    // list of 6 survives. Callers replacing everything therefore set the vertices first.
    if (m_normals.size() != count) {
        m_normals.clear();
    }
    if (m_uv.size() != count) {
        m_uv.clear();
    }
    if (m_colors.size() != count) {
        m_colors.clear();
    }
    RecalculateBounds();
    MarkChanged();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    m_normals = std::move(normals);
    MarkChanged();
}

void Mesh::SetUv(std::vector<Vector2> uv) {
    m_uv = std::move(uv);
    MarkChanged();
}

void Mesh::SetColors(std::vector<Color> colors) {
    m_colors = std::move(colors);
    MarkChanged();
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    const std::size_t count = m_vertices.size();
    // Checked before the move so that a refusal keeps the old triangles. An empty list passes and
    // clears them.
    const bool inRange = std::all_of(triangles.begin(), triangles.end(),
                                     [count](std::uint32_t index) { return index < count; });
    if (!inRange || triangles.size() % 3 != 0) {
        Log::Error("Mesh '" + m_name + "': triangle indices must be whole triples of vertices");
        return false;
    }
    m_triangles = std::move(triangles);
    MarkChanged();
    return true;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(m_vertices.size(), vec3::zero);
    // Written as i + 2 < size because size - 2 would wrap round for an empty list.
    for (std::size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        const std::uint32_t a = m_triangles[i];
        const std::uint32_t b = m_triangles[i + 1];
        const std::uint32_t c = m_triangles[i + 2];
        // Left at full length, which is twice the triangle's area, so large faces weigh more in a
        // shared vertex's normal. Example: a (0,0,0), b (0,1,0), c (1,0,0) gives (0,0,-1).
        const Vector3 face = Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& normal : normals) {
        normal = Normalized(normal);
    }
    SetNormals(std::move(normals));
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds{};
        return;
    }
    // Starts from a real vertex; starting from zero would stretch the box to the origin.
    Vector3 low = m_vertices.front();
    Vector3 high = low;
    for (const Vector3& v : m_vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    m_bounds = Bounds::FromMinMax(low, high);
}

void Mesh::SetLods(std::vector<MeshLod> lods) {
    // SelectLod dereferences the entries unchecked, so those without a mesh must go.
    std::erase_if(lods, [](const MeshLod& lod) { return !lod.mesh; });
    std::sort(lods.begin(), lods.end(),
              [](const MeshLod& a, const MeshLod& b) { return a.screenHeight > b.screenHeight; });
    m_lods = std::move(lods);
}

const Mesh& Mesh::SelectLod(float screenHeight) const {
    const Mesh* chosen = this;
    for (const MeshLod& lod : m_lods) {
        // No early exit: with heights descending, the last match is the tightest. With levels 0.5,
        // 0.2 and 0.05, a height of 0.1 matches the first two and yields 0.2; 0.7 matches none and
        // yields this mesh.
        if (screenHeight <= lod.screenHeight) {
            chosen = lod.mesh.get();
        }
    }
    return *chosen;
}

int Mesh::AddBlendShape(BlendShape shape) {
    const std::size_t count = m_vertices.size();
    // Normal deltas may be left out altogether, but a partial list is refused.
    if (shape.deltaVertices.size() != count ||
        (!shape.deltaNormals.empty() && shape.deltaNormals.size() != count)) {
        Log::Error("Mesh '" + m_name + "': blend shape '" + shape.name +
                   "' needs one delta per vertex");
        return -1;
    }
    m_blendShapes.push_back(std::move(shape));
    MarkChanged();
    return GetBlendShapeCount() - 1;
}

// Linear search; when names repeat, the shape added first wins.
int Mesh::GetBlendShapeIndex(const std::string& name) const {
    for (std::size_t i = 0; i < m_blendShapes.size(); ++i) {
        if (m_blendShapes[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace engine
