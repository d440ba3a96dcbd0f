#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Material.h"

namespace engine {

// Base of everything that draws: an on switch, one material, a sorting order. A renderer takes
// part in frames while its object is active in the hierarchy and it is enabled. Main thread.
class Renderer : public Component {
public:
    static void Reflect(TypeBuilder<Renderer>& t);
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // The material in use: the shared one until material() has made this renderer's own copy.
    const std::shared_ptr<Material>& sharedMaterial() const { return m_material; }
    // Uses `material` as it is, shared with whoever else holds it.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: a copy of the shared one, made on first use, so changes
    // reach this renderer only.
    Material& material();

    // Among transparent surfaces lower orders draw first, whatever the distance.
    int GetSortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // The world-space box around what it draws (empty at its position when it draws nothing).
    virtual Bounds GetBounds() const = 0;
    // Appends what it draws this frame. Called during Render.
    virtual void CollectDraws(std::vector<DrawItem>& out) = 0;

    // Every renderer that is active in the hierarchy (enabled or not), in no fixed order.
    static const std::vector<Renderer*>& GetActiveRenderers();

protected:
    explicit Renderer(std::shared_ptr<Material> material);
    Renderer(const Renderer& other);

    void OnEnable() override;
    void OnDisable() override;

    // A draw item with this renderer's material, layer and sorting order filled in.
    DrawItem MakeItem(const Mesh& mesh, const Matrix4x4& model, const Bounds& worldBounds) const;

private:
    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

    bool m_enabled = true;
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;
    int m_sortingOrder = 0;
    std::size_t m_listIndex = kNotListed;
};

}  // namespace engine
