/*
 * Builds an object's path by walking up its parents and putting each name in front, ending at the
 * root.
 */
#include "engine/reflect/ObjectRefCodec.h"

namespace engine::detail {

std::string HierarchyPath(const GameObject& object) {
    std::string path = object.GetName();
    for (const Transform* at = object.GetTransform()->GetParent(); at; at = at->GetParent()) {
        path = at->GetGameObject()->GetName() + "/" + path;
    }
    return path;
}

}  // namespace engine::detail
