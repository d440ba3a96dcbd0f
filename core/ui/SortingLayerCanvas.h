#pragma once

#include <string>

#include "core/utils/BaseBehaviour.h"
#include "engine/reflect/ReflectFwd.h"

namespace QvCore::UI {

// Draws its object on a framework sorting layer (SortingLayers.h), named by m_layerName: from
// its wake the object carries a canvas of its own that overrides the sorting with the layer's
// order. An unknown name is logged and changes nothing. Main thread.
class SortingLayerCanvas final : public Utils::BaseBehaviour {
    ENGINE_COMPONENT(SortingLayerCanvas, "QvCore.UI.SortingLayerCanvas")
public:
    SortingLayerCanvas() = default;
    SortingLayerCanvas(const SortingLayerCanvas& other)
        : Utils::BaseBehaviour(other), m_layerName(other.m_layerName) {}
    static void Reflect(engine::TypeBuilder<SortingLayerCanvas>& t);

    // One of the framework's sorting-layer names.
    std::string m_layerName;

protected:
    void Awake() override;
};

}  // namespace QvCore::UI
