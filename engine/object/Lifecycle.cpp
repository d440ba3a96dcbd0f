/*
 * Takes game objects and components from attachment to destruction: it copies trees, links them
 * into scenes, switches them on and off and delivers the matching callbacks. A change of activity
 * first settles the flags of the whole subtree, then runs callbacks with parents first.
 * Destruction marks the whole tree, runs callbacks with children first, and only then frees it.
 * Because callbacks can destroy or switch other objects, activation walks go over Ref snapshots
 * and test each entry again.
 */
#include "engine/object/Lifecycle.h"

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/CallbackGuard.h"
#include "engine/object/CloneScope.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// Above zero while a destruction delivers its callbacks. Both DestroyImmediate overloads then
// queue the request, so objects already collected are not freed midway.
int g_destroyDepth = 0;

void CollectPreOrder(GameObject& root, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(&root);
    Transform* transform = root.GetTransform();
    for (std::size_t i = 0; i < transform->GetChildCount(); ++i) {
        CollectPreOrder(*transform->GetChild(i)->GetGameObject(), out);
    }
}

// Children come before their parent, so OnDestroy reaches the leaves first. Plain pointers suffice
// because nested destructions are queued while the list is in use.
void CollectPostOrder(GameObject& root, std::vector<GameObject*>& out) {
    Transform* transform = root.GetTransform();
    for (std::size_t i = 0; i < transform->GetChildCount(); ++i) {
        CollectPostOrder(*transform->GetChild(i)->GetGameObject(), out);
    }
    out.push_back(&root);
}

// Callbacks may add or remove components, which would invalidate iteration over the object's own
// vector; entries destroyed meanwhile read as empty.
std::vector<Ref<Component>> SnapshotComponents(const GameObject& object) {
    std::vector<Ref<Component>> components;
    components.reserve(object.GetAllComponents().size());
    for (const auto& component : object.GetAllComponents()) {
        components.emplace_back(component.get());
    }
    return components;
}

// A root counts as having an active parent once it is in a scene, so a detached tree stays
// inactive even with its own switch on.
bool ParentIsActive(const GameObject& object) {
    const Transform* parent = object.GetTransform()->GetParent();
    return parent ? parent->GetGameObject()->IsActiveInHierarchy() : object.GetScene() != nullptr;
}

}  // namespace

// Runs no callbacks, so the whole subtree is settled before the first one. A child with its own
// switch on under an inactive parent becomes inactive but keeps that switch for the parent's
// return. Only objects that were active before enter wentOff.
void Lifecycle::UpdateActiveFlags(GameObject& object, bool parentActive,
                                  std::vector<Ref<GameObject>>& wentOff) {
    const bool active = parentActive && object.IsActiveSelf();
    if (object.IsActiveInHierarchy() && !active) {
        wentOff.emplace_back(&object);
    }
    object.m_activeInHierarchy = active;
    Transform* transform = object.GetTransform();
    for (std::size_t i = 0; i < transform->GetChildCount(); ++i) {
        UpdateActiveFlags(*transform->GetChild(i)->GetGameObject(), active, wentOff);
    }
}

std::unique_ptr<GameObject> Lifecycle::CopyTree(const GameObject& original, CloneScope& scope) {
    std::unique_ptr<GameObject> copy = GameObject::CreateDetached(original.GetName());
    copy->SetTag(original.GetTag());
    copy->SetLayer(original.GetLayer());
    copy->m_activeSelf = original.IsActiveSelf();
    scope.Map(&original, copy.get());

    const Transform* from = original.GetTransform();
    Transform* to = copy->GetTransform();
    to->SetLocalPositionAndRotation(from->GetLocalPosition(), from->GetLocalRotation());
    to->SetLocalScale(from->GetLocalScale());
    scope.Map(from, to);

    for (const auto& component : original.GetAllComponents()) {
        if (component.get() == from) {
            continue;
        }
        std::unique_ptr<Component> cloned = component->Clone();
        scope.Map(component.get(), cloned.get());
        // Component's copy constructor leaves the owner and lifecycle flags at their defaults, so
        // the clone is linked here and later gets its own Awake.
        cloned->m_gameObject = copy.get();
        copy->m_components.push_back(std::move(cloned));
    }
    for (std::size_t i = 0; i < from->GetChildCount(); ++i) {
        to->AdoptChild(CopyTree(*from->GetChild(i)->GetGameObject(), scope), i);
    }
    return copy;
}

Component* Lifecycle::Attach(GameObject& object, std::unique_ptr<Component> component) {
    if (object.m_destroying) {
        Log::Error("AddComponent refused: '" + object.GetName() + "' is being destroyed");
        return nullptr;
    }
    Component* added = component.get();
    added->m_gameObject = &object;
    // Stored before Activate, so Awake can already find the component through GetComponent.
    object.m_components.push_back(std::move(component));
    if (object.IsActiveInHierarchy()) {
        Ref<Component> alive(added);
        Activate(*added);
        return alive.Get();
    }
    return added;
}

void Lifecycle::SetActive(GameObject& object, bool active) {
    if (object.m_activeSelf == active) {
        return;
    }
    object.m_activeSelf = active;
    if (!object.m_destroying) {
        RefreshActivation(object);
    }
}

void Lifecycle::SetEnabled(Behaviour& behaviour, bool enabled) {
    if (behaviour.m_enabled == enabled) {
        return;
    }
    // The flag is kept even when nothing can be delivered yet; Activate reads it through
    // IsSwitchedOn once the object becomes active.
    behaviour.m_enabled = enabled;
    GameObject* object = behaviour.GetGameObject();
    if (!object || !object->IsActiveInHierarchy() || behaviour.IsBeingDestroyed()) {
        return;
    }
    if (enabled) {
        Activate(behaviour);
    } else {
        Deactivate(behaviour, false);
    }
}

void Lifecycle::RefreshActivation(GameObject& root) {
    std::vector<Ref<GameObject>> wentOff;
    UpdateActiveFlags(root, ParentIsActive(root), wentOff);
    for (const Ref<GameObject>& object : wentOff) {
        // An earlier OnDisable may have destroyed this object or switched it back on.
        if (!object || object->IsActiveInHierarchy()) {
            continue;
        }
        for (const Ref<Component>& component : SnapshotComponents(*object)) {
            if (component && !object->IsActiveInHierarchy()) {
                Deactivate(*component, true);
            }
        }
    }
    if (root.IsActiveInHierarchy()) {
        Wake(root);
    }
}

// Under a parent that is in no scene, the tree just joins that detached tree, and scene and wake
// have no effect. Otherwise scene is used only when there is no parent. Without wake the active
// flags are set but no callbacks run, which leaves them to a later Wake.
GameObject* Lifecycle::AttachTree(std::unique_ptr<GameObject> tree, Scene& scene, Transform* parent,
                                  bool wake) {
    GameObject* attached = tree.get();
    if (parent && !parent->GetGameObject()->GetScene()) {
        AdoptDetached(*parent->GetGameObject(), std::move(tree));
        return attached;
    }
    if (parent) {
        parent->AdoptChild(std::move(tree), parent->GetChildCount());
    } else {
        scene.AdoptRoot(std::move(tree));
    }
    attached->GetTransform()->MarkWorldDirty();
    if (wake) {
        RefreshActivation(*attached);
    } else {
        std::vector<Ref<GameObject>> unused;
        UpdateActiveFlags(*attached, ParentIsActive(*attached), unused);
    }
    return attached;
}

void Lifecycle::AdoptDetached(GameObject& parent, std::unique_ptr<GameObject> child) {
    if (parent.GetScene()) {
        Log::Error("AdoptDetached refused: '" + parent.GetName() + "' is in a scene");
        return;
    }
    Transform* transform = parent.GetTransform();
    transform->AdoptChild(std::move(child), transform->GetChildCount());
}

// Visits objects that are already awake too, since Activate skips what was delivered before.
// Activity is tested before each component because an Awake may switch the object off.
void Lifecycle::Wake(GameObject& root) {
    std::vector<Ref<GameObject>> objects;
    CollectPreOrder(root, objects);
    for (const Ref<GameObject>& object : objects) {
        if (!object || !object->IsActiveInHierarchy()) {
            continue;
        }
        for (const Ref<Component>& component : SnapshotComponents(*object)) {
            if (component && object->IsActiveInHierarchy()) {
                Activate(*component);
            }
        }
    }
}

// Refs are retargeted only once the full copy exists: a component on the root may refer to a child
// that is copied, and so mapped, later.
std::unique_ptr<GameObject> Lifecycle::CloneTree(const GameObject& original) {
    CloneScope scope;
    std::unique_ptr<GameObject> copy = CopyTree(original, scope);
    scope.Finish();
    return copy;
}

void Lifecycle::DestroyImmediate(GameObject& object) {
    if (object.m_destroying) {
        return;
    }
    if (g_destroyDepth > 0) {
        Engine::Current().QueueDestroy(object, 0.0);
        return;
    }
    ++g_destroyDepth;
    std::vector<GameObject*> doomed;
    CollectPostOrder(object, doomed);
    // Everything is marked before the first callback, so during delivery Attach refuses new
    // components and the vectors being iterated keep their contents.
    for (GameObject* each : doomed) {
        each->m_destroying = true;
        for (const auto& component : each->m_components) {
            component->m_destroying = true;
        }
    }
    for (GameObject* each : doomed) {
        for (const auto& component : each->m_components) {
            DeliverDestroy(*component);
        }
    }
    // Comes after all callbacks, so an OnDestroy can still reach the rest of the tree through Ref.
    for (GameObject* each : doomed) {
        for (const auto& component : each->m_components) {
            component->MarkDestroyed();
        }
        each->MarkDestroyed();
    }
    Transform* parent = object.GetTransform()->GetParent();
    // Stays empty for a tree with neither parent nor scene, which is then freed by whoever holds
    // it.
    std::unique_ptr<GameObject> owned;
    if (parent) {
        owned = parent->ReleaseChild(&object);
    } else if (object.GetScene()) {
        owned = object.GetScene()->ReleaseRoot(&object);
    }
    // Lowered before the tree is freed, so a destruction requested by a destructor runs at once
    // instead of being queued.
    --g_destroyDepth;
    owned.reset();
}

void Lifecycle::DestroyImmediate(Component& component) {
    GameObject* object = component.GetGameObject();
    if (component.m_destroying) {
        return;
    }
    if (!object) {
        // Never attached: its owner frees it; it only reads as destroyed from now on.
        component.m_destroying = true;
        component.MarkDestroyed();
        return;
    }
    if (&component == object->GetTransform()) {
        Log::Error("A Transform cannot be destroyed; destroy its GameObject '" + object->GetName() +
                   "' instead");
        return;
    }
    if (g_destroyDepth > 0) {
        Engine::Current().QueueDestroy(component, 0.0);
        return;
    }
    ++g_destroyDepth;
    component.m_destroying = true;
    DeliverDestroy(component);
    component.MarkDestroyed();
    // Searched for only now, because OnDestroy may have added components and moved the vector's
    // elements. The object itself is still there, as its destruction would have been queued.
    std::erase_if(object->m_components,
                  [&component](const auto& owned) { return owned.get() == &component; });
    --g_destroyDepth;
}

void Lifecycle::SetSceneOfTree(GameObject& root, Scene* scene) {
    root.m_scene = scene;
    Transform* transform = root.GetTransform();
    for (std::size_t i = 0; i < transform->GetChildCount(); ++i) {
        SetSceneOfTree(*transform->GetChild(i)->GetGameObject(), scene);
    }
}

void Lifecycle::Activate(Component& component) {
    GameObject* object = component.m_gameObject;
    if (component.m_destroying || !object->IsActiveInHierarchy()) {
        return;
    }
    Ref<Component> alive(&component);
    // Awake runs even for a disabled behaviour, as IsSwitchedOn is tested only afterwards. The
    // flag is set first so that entering Activate again from Awake does not repeat it.
    if (!component.m_awake) {
        component.m_awake = true;
        detail::GuardedCallback(component, "Awake", [&] { component.Awake(); });
        if (!alive || component.m_destroying || !object->IsActiveInHierarchy()) {
            return;
        }
    }
    // A behaviour that disables and re-enables itself in Awake has already received OnEnable from
    // the nested call and must not get it twice.
    if (component.m_live || !component.IsSwitchedOn()) {
        return;
    }
    component.m_live = true;
    if (Behaviour* behaviour = component.AsBehaviour()) {
        BehaviourRegistry& registry = Engine::Current().GetBehaviours();
        registry.Add(*behaviour);
        registry.QueueStart(*behaviour);
    }
    detail::GuardedCallback(component, "OnEnable", [&] { component.OnEnable(); });
}

void Lifecycle::Deactivate(Component& component, bool objectSwitchedOff) {
    Ref<Component> alive(&component);
    if (component.m_live) {
        component.m_live = false;
        if (Behaviour* behaviour = component.AsBehaviour()) {
            Engine::Current().GetBehaviours().Remove(*behaviour);
        }
        detail::GuardedCallback(component, "OnDisable", [&] { component.OnDisable(); });
    }
    // Routines survive a mere disable and stop when the object goes inactive or the component is
    // destroyed. This sits outside the m_live test because a disabled behaviour may still have
    // routines running.
    if (!alive || !objectSwitchedOff) {
        return;
    }
    if (Behaviour* behaviour = component.AsBehaviour()) {
        behaviour->StopAllRoutines();
    }
}

// OnDisable comes before OnDestroy. A component that was never awake gets neither, and clearing
// m_awake first keeps OnDestroy to a single delivery.
void Lifecycle::DeliverDestroy(Component& component) {
    Deactivate(component, true);
    if (component.m_awake) {
        component.m_awake = false;
        detail::GuardedCallback(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
}

}  // namespace engine
