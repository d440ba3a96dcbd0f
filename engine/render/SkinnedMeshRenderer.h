#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh reshaped by its blend shapes: each vertex is the base vertex plus every shape's
// delta times its weight / 100 (weights usually run 0 to 100). The reshaped mesh is rebuilt
// only when a weight or the mesh changes.
class SkinnedMeshRenderer final : public Renderer {
    ENGINE_COMPONENT(SkinnedMeshRenderer, "SkinnedMeshRenderer")
public:
    explicit SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh = nullptr,
                                 std::shared_ptr<Material> material = Material::DefaultLit());
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other);
    static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);

    const std::shared_ptr<Mesh>& GetSharedMesh() const { return m_mesh; }
    // Weights are kept for the shapes the new mesh has.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // 0 for indices outside the mesh's shapes.
    float GetBlendShapeWeight(int index) const;
    // Ignored (warning) for indices outside the mesh's shapes.
    void SetBlendShapeWeight(int index, float weight);

    // Writes the reshaped geometry into `out`.
    void BakeMesh(Mesh& out) const;

    Bounds GetBounds() const override;
    void CollectDraws(std::vector<DrawItem>& out) override;

private:
    bool IsShaped() const;

    std::shared_ptr<Mesh> m_mesh;
    std::vector<float> m_weights;
    std::shared_ptr<Mesh> m_baked = Mesh::Create("Baked");
    std::uint64_t m_bakedVersion = 0;  // the source mesh's version baked
    bool m_bakeStale = true;
};

}  // namespace engine
