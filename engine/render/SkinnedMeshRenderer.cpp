/*
 * Draws a mesh with its blend shapes applied on the CPU. Setters only mark the baked mesh as
 * stale; CollectDraws bakes when it is needed, so several weight changes before a frame cost one
 * bake. With all weights at zero the source mesh is drawn directly.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/CameraMath.h"

namespace engine {

SkinnedMeshRenderer::SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh,
                                         std::shared_ptr<Material> material)
    : Renderer(std::move(material)) {
    SetSharedMesh(std::move(mesh));
}

// The baked mesh is not copied: each renderer bakes into its own, so two with different weights do
// not overwrite each other.
SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
    : Renderer(other), m_mesh(other.m_mesh), m_weights(other.m_weights) {}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_mesh = std::move(mesh);
    // Weights keep their index, not their shape's name; added ones start at 0 and surplus ones are
    // dropped.
    m_weights.resize(m_mesh ? m_mesh->GetBlendShapeCount() : 0, 0.0f);
    m_bakeStale = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < static_cast<int>(m_weights.size()) ? m_weights[index] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (m_mesh && static_cast<int>(m_weights.size()) < m_mesh->GetBlendShapeCount()) {
        m_weights.resize(m_mesh->GetBlendShapeCount(), 0.0f);
    }
    if (index < 0 || index >= static_cast<int>(m_weights.size())) {
        Log::Warning("SkinnedMeshRenderer: no blend shape " + std::to_string(index));
        return;
    }
    if (m_weights[index] != weight) {
        m_weights[index] = weight;
        m_bakeStale = true;
    }
}

bool SkinnedMeshRenderer::IsShaped() const {
    for (float weight : m_weights) {
        if (weight != 0.0f) {
            return true;
        }
    }
    return false;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    if (!m_mesh) {
        return;
    }
    std::vector<Vector3> vertices = m_mesh->GetVertices();
    std::vector<Vector3> normals = m_mesh->GetNormals();
    const int shapes = std::min<int>(m_mesh->GetBlendShapeCount(), m_weights.size());
    for (int s = 0; s < shapes; ++s) {
        // A weight of 50 gives 0.5, so a delta of 0.2 moves a vertex by 0.1. Nothing is clamped:
        // 150 goes past the shape by half.
        const float amount = m_weights[s] / 100.0f;
        if (amount == 0.0f) {
            continue;
        }
        const BlendShape& shape = m_mesh->GetBlendShape(s);
        for (std::size_t v = 0; v < vertices.size(); ++v) {
            vertices[v] += shape.deltaVertices[v] * amount;
        }
        // A shape may come without normal deltas; the base normals then stay.
        for (std::size_t v = 0; v < normals.size() && !shape.deltaNormals.empty(); ++v) {
            normals[v] += shape.deltaNormals[v] * amount;
        }
    }
    for (Vector3& normal : normals) {
        normal = Normalized(normal);
    }
    out.SetVertices(std::move(vertices));
    out.SetNormals(std::move(normals));
    out.SetUv(m_mesh->GetUv());
    out.SetColors(m_mesh->GetColors());
    out.SetTriangles(m_mesh->GetTriangles());
}

Bounds SkinnedMeshRenderer::GetBounds() const {
    const Matrix4x4& model = GetTransform()->GetLocalToWorldMatrix();
    if (!m_mesh) {
        return Bounds(Vector3(model[3]), vec3::zero);
    }
    // While the bake is stale, the box of the unshaped mesh stands in, since this const method
    // does not bake.
    const Mesh& shown = IsShaped() && !m_bakeStale ? *m_baked : *m_mesh;
    return TransformBounds(model, shown.GetBounds());
}

void SkinnedMeshRenderer::CollectDraws(std::vector<DrawItem>& out) {
    if (!m_mesh || !sharedMaterial()) {
        return;
    }
    const bool shaped = IsShaped();
    // The stale flag covers weights and a replaced mesh; the version catches edits made inside the
    // same mesh.
    if (shaped && (m_bakeStale || m_bakedVersion != m_mesh->GetVersion())) {
        BakeMesh(*m_baked);
        m_bakedVersion = m_mesh->GetVersion();
        m_bakeStale = false;
    }
    const Mesh& shown = shaped ? *m_baked : *m_mesh;
    const Matrix4x4& model = GetTransform()->GetLocalToWorldMatrix();
    // The item points to the mesh without owning it, so the mesh must outlive the item's use.
    out.push_back(MakeItem(shown, model, TransformBounds(model, shown.GetBounds())));
}

}  // namespace engine
