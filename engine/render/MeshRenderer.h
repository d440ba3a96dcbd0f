#pragma once

#include "engine/reflect/ReflectFwd.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter beside it with its material, lit by the scene's light.
class MeshRenderer final : public Renderer {
    ENGINE_COMPONENT(MeshRenderer, "MeshRenderer")
public:
    explicit MeshRenderer(std::shared_ptr<Material> material = Material::DefaultLit())
        : Renderer(std::move(material)) {}
    static void Reflect(TypeBuilder<MeshRenderer>& t);

    Bounds GetBounds() const override;
    void CollectDraws(std::vector<DrawItem>& out) override;
};

}  // namespace engine
