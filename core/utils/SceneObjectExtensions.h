#pragma once

#include "engine/object/GameObject.h"

namespace QvCore::Utils {

class SceneObjectExtensions {
public:
    // The T on the object itself, else on the nearest parent that has one (active or not);
    // nullptr when none has one or the object is nullptr.
    template <class T>
    static T* GetComponentInSelfOrFirstParent(const engine::GameObject* gameObject) {
        for (const engine::Transform* at = gameObject ? gameObject->GetTransform() : nullptr; at;
             at = at->GetParent()) {
            if (T* found = at->GetGameObject()->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
};

}  // namespace QvCore::Utils
