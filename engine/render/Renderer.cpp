/*
 * Keeps the list of active renderers and each renderer's hold on its material. OnEnable and
 * OnDisable maintain the list, with every renderer remembering its own slot, and MakeItem fills in
 * the shared part of a draw item.
 */
#include "engine/render/Renderer.h"

#include "engine/object/GameObject.h"

namespace engine {
namespace {

std::vector<Renderer*>& ActiveList() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

Renderer::Renderer(std::shared_ptr<Material> material) : m_material(std::move(material)) {}

// m_ownsMaterial and m_listIndex keep their defaults: the copy shares the material until its own
// material() call, and is unlisted until OnEnable.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      m_enabled(other.m_enabled),
      m_material(other.m_material),
      m_sortingOrder(other.m_sortingOrder) {}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsMaterial = false;
}

Material& Renderer::material() {
    if (!m_ownsMaterial) {
        auto copy = std::make_shared<Material>(m_material ? *m_material : Material());
        copy->SetName(copy->GetName() + " (Instance)");
        m_material = std::move(copy);
        m_ownsMaterial = true;
    }
    return *m_material;
}

const std::vector<Renderer*>& Renderer::GetActiveRenderers() {
    return ActiveList();
}

void Renderer::OnEnable() {
    std::vector<Renderer*>& list = ActiveList();
    m_listIndex = list.size();
    list.push_back(this);
}

void Renderer::OnDisable() {
    std::vector<Renderer*>& list = ActiveList();
    if (m_listIndex == kNotListed) {
        return;
    }
    // Removes in constant time by moving the last entry into the gap: disabling A in [A, B, C]
    // gives [C, B], with C's index now 0. The own index is cleared last, because these lines
    // rewrite it when this renderer is the last entry.
    list[m_listIndex] = list.back();
    list[m_listIndex]->m_listIndex = m_listIndex;
    list.pop_back();
    m_listIndex = kNotListed;
}

DrawItem Renderer::MakeItem(const Mesh& mesh, const Matrix4x4& model,
                            const Bounds& worldBounds) const {
    DrawItem item;
    item.mesh = &mesh;
    item.material = m_material.get();
    item.texture = m_material ? m_material->GetMainTexture().get() : nullptr;
    item.model = model;
    item.worldBounds = worldBounds;
    item.sortingOrder = m_sortingOrder;
    item.layer = GetGameObject()->GetLayer();
    return item;
}

}  // namespace engine
