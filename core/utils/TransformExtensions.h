#pragma once

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Hierarchy helpers of the game. Main thread only.
namespace QvCore::Utils::TransformExtensions {

// Destroys (at the end of the frame) the object of every direct child, from the last to the
// first.
void DestroyAllChildren(engine::Transform& transform);
// Switches off every direct child, from the last to the first.
void DisableAllChildren(engine::Transform& transform);
// Sets the object's layer (0-31) and, withChildren, every descendant's: inactive ones (and what
// lies below them) only with includeInactive.
void SetLayer(engine::GameObject& object, int layerNumber, bool includeInactive, bool withChildren);
// The same with the layer named so (engine::LayerMask); an unknown name is logged and changes
// nothing.
void SetLayer(engine::GameObject& object, std::string_view layerName, bool includeInactive,
              bool withChildren);
// The direct children in hierarchy order; inactive ones only with includeInactive.
std::vector<engine::Transform*> GetFirstLevelChildren(const engine::Transform& parent,
                                                      bool includeInactive);

}  // namespace QvCore::Utils::TransformExtensions
