#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Transform.h"

namespace engine {

class Scene;

// A node of the scene graph: a name, tag, layer, active switch, a Transform and components.
// Owned by its scene (roots) or by its parent's Transform; destroyed through Destroy or
// DestroyImmediate, never deleted directly. Main thread only.
class GameObject final : public Object {
public:
    static constexpr std::string_view kTypeName = "GameObject";
    static constexpr std::string_view kUntagged = "Untagged";

    // A new active object at the root of the active scene, or under `parent`.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A new object in no scene: no callbacks until it is attached (scene loaders, Instantiate).
    static std::unique_ptr<GameObject> CreateDetached(std::string name);

    // The first active object with this name in the loaded scenes; "A/B/C" matches a path from
    // a root ("/A/B" too).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;
    std::string_view GetTypeName() const override { return kTypeName; }

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& GetTag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int GetLayer() const { return m_layer; }
    void SetLayer(int layer);

    bool IsActiveSelf() const { return m_activeSelf; }
    bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
    // Switches the object (and so its subtree) on or off; OnEnable / OnDisable follow at once.
    void SetActive(bool active);
    bool IsBeingDestroyed() const { return m_destroying; }

    Transform* GetTransform() const { return m_transform; }
    // The scene that owns this object's root; nullptr while detached.
    Scene* GetScene() const { return m_scene; }

    // Adds a component; Awake and OnEnable run at once when the object is active.
    // nullptr (with an error) on an object being destroyed, and nullptr when the component
    // destroyed itself at once while waking.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return m_components; }

private:
    friend class Lifecycle;
    friend class Transform;
    friend class Scene;

    explicit GameObject(std::string name);

    std::string m_name;
    std::string m_tag{kUntagged};
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroying = false;
    Scene* m_scene = nullptr;
    std::size_t m_rootIndexHint = 0;  // where its scene last saw it among the roots
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : m_components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : m_components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (std::size_t i = 0; i < m_transform->GetChildCount(); ++i) {
        if (T* found = m_transform->GetChild(i)->GetGameObject()->GetComponentInChildren<T>(
                includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !m_activeInHierarchy) {
        return found;
    }
    for (T* own : GetComponents<T>()) {
        found.push_back(own);
    }
    for (std::size_t i = 0; i < m_transform->GetChildCount(); ++i) {
        for (T* child : m_transform->GetChild(i)->GetGameObject()->GetComponentsInChildren<T>(
                 includeInactive)) {
            found.push_back(child);
        }
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* at = m_transform; at; at = at->GetParent()) {
        const GameObject* object = at->GetGameObject();
        if (!includeInactive && !object->m_activeInHierarchy) {
            continue;
        }
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return m_gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
