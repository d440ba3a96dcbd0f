/*
 * On waking, turns the layer name into a sorting order and applies it to the object's canvas,
 * looking the name up first so that a failed lookup returns before any canvas is added.
 */
#include "core/ui/SortingLayerCanvas.h"

#include <optional>

#include "core/utils/SortingLayers.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"

namespace QvCore::UI {

void SortingLayerCanvas::Reflect(engine::TypeBuilder<SortingLayerCanvas>& t) {
    t.Field("m_layerName", &SortingLayerCanvas::m_layerName);
}

void SortingLayerCanvas::Awake() {
    const std::optional<int> order = Utils::SortingOrderOfLayer(m_layerName);
    if (!order) {
        engine::Log::Error("SortingLayerCanvas on " + GetGameObject()->GetName() + ": \"" +
                           m_layerName + "\" is not a framework sorting layer");
        return;
    }
    // An existing canvas is reused; one is added only when the object has none.
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (!canvas) {
        canvas = GetGameObject()->AddComponent<engine::Canvas>();
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(*order);
}

}  // namespace QvCore::UI
