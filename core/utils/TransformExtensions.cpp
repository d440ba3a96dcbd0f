/*
 * Walks a transform's children to destroy them, switch them off, list them or set their layer.
 * Destroying and disabling touch direct children only; SetLayer goes down the tree one level at a
 * time through GetFirstLevelChildren, so one filter decides which branches are entered. The named
 * SetLayer looks up the number and hands on to the numbered one.
 */
#include "core/utils/TransformExtensions.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/physics/PhysicsLayers.h"

namespace QvCore::Utils::TransformExtensions {
namespace {

// The recursion ends at a transform with no listed children. A skipped inactive child is not
// entered, so its whole branch keeps its layers.
void SetLayerBelow(engine::Transform& parent, int layerNumber, bool includeInactive) {
    for (engine::Transform* child : GetFirstLevelChildren(parent, includeInactive)) {
        child->GetGameObject()->SetLayer(layerNumber);
        SetLayerBelow(*child, layerNumber, includeInactive);
    }
}

}  // namespace

void DestroyAllChildren(engine::Transform& transform) {
    // The test comes before the decrement, so three children give 2, 1, 0, and an empty parent
    // gives no pass at all.
    for (std::size_t i = transform.GetChildCount(); i-- > 0;) {
        engine::Destroy(transform.GetChild(i)->GetGameObject());
    }
}

void DisableAllChildren(engine::Transform& transform) {
    for (std::size_t i = transform.GetChildCount(); i-- > 0;) {
        transform.GetChild(i)->GetGameObject()->SetActive(false);
    }
}

void SetLayer(engine::GameObject& object, int layerNumber, bool includeInactive,
              bool withChildren) {
    // The object itself is set even when it is inactive; the filter applies to what lies below.
    object.SetLayer(layerNumber);
    if (withChildren) {
        SetLayerBelow(*object.GetTransform(), layerNumber, includeInactive);
    }
}

void SetLayer(engine::GameObject& object, std::string_view layerName, bool includeInactive,
              bool withChildren) {
    const int layerNumber = engine::LayerMask::NameToLayer(layerName);
    if (layerNumber < 0) {
        engine::Log::Error("SetLayer: no layer is named \"" + std::string(layerName) + "\"");
        return;
    }
    SetLayer(object, layerNumber, includeInactive, withChildren);
}

std::vector<engine::Transform*> GetFirstLevelChildren(const engine::Transform& parent,
                                                      bool includeInactive) {
    std::vector<engine::Transform*> children;
    for (std::size_t i = 0; i < parent.GetChildCount(); ++i) {
        engine::Transform* child = parent.GetChild(i);
        if (includeInactive || child->GetGameObject()->IsActiveInHierarchy()) {
            children.push_back(child);
        }
    }
    return children;
}

}  // namespace QvCore::Utils::TransformExtensions
