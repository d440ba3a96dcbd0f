#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/object/GameObject.h"

namespace engine {

// Destroys a game object (with its subtree) or a component at the end of this frame, or once
// `delaySeconds` of scaled time have passed. Safe from the object's own callbacks.
void Destroy(Object* object, float delaySeconds = 0.0f);
// Destroys at once: OnDisable, OnDestroy (children first), then the memory is freed.
void DestroyImmediate(Object* object);

// A copy of `original` and its subtree, woken at once when active. With no parent it goes to the
// root of the active scene keeping the original's world pose; under a parent it keeps the local
// pose unless instantiateInWorldSpace.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool instantiateInWorldSpace = false);
GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
// Copies the component's whole object and returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original,
                                                        Transform* parent = nullptr);
// A copy of the template `model` under `parent` when the copy's root holds a T: that T.
// Otherwise null, and no copy is kept; null with no model or no parent.
template <class T>
T* InstantiateHolding(const GameObject* model, GameObject* parent);

// Moves the root of this object (or of the component's object) to the persistent scene, which
// survives every scene load. Only root objects can move; others are refused with a warning.
void DontDestroyOnLoad(Object* object);

// The first component of type T on an object of the loaded scenes (persistent scene last), in
// hierarchy order; active objects only unless includeInactive. Objects whose Awake has not run
// yet (a scene still waking) are found too.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

namespace detail {
std::size_t IndexOfComponent(const Component& component);
void VisitObjectsForFind(bool includeInactive, const std::function<bool(GameObject&)>& visit);
}  // namespace detail

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, Transform* parent) {
    const std::size_t index = detail::IndexOfComponent(original);
    GameObject* copy = Instantiate(*original.GetGameObject(), parent);
    return static_cast<T*>(copy->GetAllComponents()[index].get());
}

template <class T>
T* InstantiateHolding(const GameObject* model, GameObject* parent) {
    if (!model || !parent) {
        return nullptr;
    }
    GameObject* copy = Instantiate(*model, parent->GetTransform());
    T* part = copy->GetComponent<T>();
    if (!part) {
        Destroy(copy);
    }
    return part;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    detail::VisitObjectsForFind(includeInactive, [&found](GameObject& object) {
        found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    detail::VisitObjectsForFind(includeInactive, [&found](GameObject& object) {
        for (T* component : object.GetComponents<T>()) {
            found.push_back(component);
        }
        return true;
    });
    return found;
}

}  // namespace engine
