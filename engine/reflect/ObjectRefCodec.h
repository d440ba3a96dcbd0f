#pragma once

#include <string>
#include <type_traits>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/ValueCodec.h"

namespace engine {

namespace detail {
// "Level01/Shelf": the names from the root of the object's hierarchy down to it.
std::string HierarchyPath(const GameObject& object);

// The object an object path names, as a T: the game object itself or its first T component.
template <class T>
T* PickObject(GameObject& named) {
    if constexpr (std::is_base_of_v<T, GameObject>) {
        return &named;
    } else {
        return named.GetComponent<T>();
    }
}

template <class T>
std::string ObjectTypeName() {
    if constexpr (requires { T::kTypeName; }) {
        return std::string(T::kTypeName);
    } else {
        return typeid(T).name();
    }
}
}  // namespace detail

// References to objects of the same file: the object's path from a root of the file
// ("Level01/Shelf/Slot"), or null. A component reference binds to the first component of the
// field's type on that object.
template <class T>
struct Codec<Ref<T>> {
    static constexpr ValueKind kKind = ValueKind::ObjectRef;
    static bool Read(const JsonTree& json, Ref<T>& value, ReadContext& context) {
        value.Reset();
        if (json.is_null()) {
            return true;
        }
        if (!json.is_string()) {
            return context.Fail("expected an object path or null, got " +
                                detail::DescribeJson(json));
        }
        ObjectLinker* linker = context.GetLinker();
        if (!linker) {
            return context.Fail("object references belong in scenes and templates");
        }
        linker->Link(json.get<std::string>(), context.Place(),
                     [&value](GameObject& target) -> std::string {
                         T* found = detail::PickObject<T>(target);
                         if (!found) {
                             return "has no " + detail::ObjectTypeName<T>();
                         }
                         value = found;
                         return {};
                     });
        return true;
    }
    static JsonTree Write(const Ref<T>& value) {
        const Object* object = value.GetObject();
        const auto* gameObject = dynamic_cast<const GameObject*>(object);
        if (const auto* component = dynamic_cast<const Component*>(object)) {
            gameObject = component->GetGameObject();
        }
        return gameObject ? JsonTree(detail::HierarchyPath(*gameObject)) : JsonTree();
    }
};

}  // namespace engine
