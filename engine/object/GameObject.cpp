/*
 * Builds game objects and looks them up in the loaded scenes, leaving attachment and activation to
 * Lifecycle. Create makes a detached object first and attaches it afterwards, so its Transform
 * exists before a scene or parent takes it. The lookups share one kind of walk over the loaded
 * objects, pass over those inactive in the hierarchy and return borrowed pointers.
 */
#include "engine/object/GameObject.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/Lifecycle.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// Compares from the last name upwards, one parent per pass. For "/A/B" tested on B, the first pass
// compares "B", steps to its parent and keeps "/A"; the second compares "A" and leaves an empty
// rest, so the result is true only if A has no parent.
bool MatchesPath(const GameObject& object, std::string_view path) {
    const GameObject* at = &object;
    while (!path.empty()) {
        const std::size_t slash = path.rfind('/');
        const std::string_view name =
            slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!at || at->GetName() != name) {
            return false;
        }
        const Transform* parent = at->GetTransform()->GetParent();
        at = parent ? parent->GetGameObject() : nullptr;
        if (slash == std::string_view::npos) {
            return true;
        }
        path = path.substr(0, slash);
        if (path.empty()) {
            return at == nullptr;
        }
    }
    return false;
}

}  // namespace

// The Transform is stored first, so it leads the component list, and m_transform only borrows it.
// It is linked directly, so no callback runs.
GameObject::GameObject(std::string name) : m_name(std::move(name)) {
    std::unique_ptr<Transform> transform(new Transform());
    transform->m_gameObject = this;
    m_transform = transform.get();
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Current();
    // A parent owns its children and frees them with itself, so the new object goes to the root
    // instead.
    if (parent && parent->GetGameObject()->IsBeingDestroyed()) {
        Log::Warning("GameObject '" + name +
                     "' created at the scene root: its parent is being destroyed");
        parent = nullptr;
    }
    return Lifecycle::AttachTree(CreateDetached(std::move(name)), *engine.GetActiveScene(), parent);
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    // An object whose own name contains a slash cannot be found, since the slash makes the search
    // a path.
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    Engine::Current().VisitLoadedObjects([&](GameObject& object) {
        if (!object.IsActiveInHierarchy()) {
            return true;
        }
        const bool matches = isPath ? MatchesPath(object, nameOrPath) : object.m_name == nameOrPath;
        if (matches) {
            found = &object;
        }
        return !matches;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    Engine::Current().VisitLoadedObjects([&](GameObject& object) {
        if (object.IsActiveInHierarchy() && object.m_tag == tag) {
            found = &object;
            return false;
        }
        return true;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    Engine::Current().VisitLoadedObjects([&](GameObject& object) {
        if (object.IsActiveInHierarchy() && object.m_tag == tag) {
            found.push_back(&object);
        }
        return true;
    });
    return found;
}

void GameObject::SetLayer(int layer) {
    // Out-of-range values move to the nearest end: 40 becomes 31 and -3 becomes 0.
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer " + std::to_string(layer) + " of '" + m_name + "' is outside 0-31");
        layer = std::clamp(layer, 0, 31);
    }
    m_layer = layer;
}

void GameObject::SetActive(bool active) {
    Lifecycle::SetActive(*this, active);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    return Lifecycle::Attach(*this, std::move(component));
}

}  // namespace engine
