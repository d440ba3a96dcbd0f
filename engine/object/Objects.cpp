/*
 * Free functions for creating, destroying, finding and keeping objects. Destroy queues the object
 * on the engine, while DestroyImmediate goes straight to Lifecycle. Both Instantiate overloads
 * share AttachCopy, which clones, attaches asleep, poses and only then wakes, so they need an
 * active scene. The helpers in `detail` serve the header's templates.
 */
#include "engine/object/Objects.h"

#include "engine/log/Log.h"
#include "engine/object/Lifecycle.h"
#include "engine/runtime/Engine.h"

namespace engine {

void Destroy(Object* object, float delaySeconds) {
    if (object && object->IsAlive()) {
        Engine::Current().QueueDestroy(*object, delaySeconds);
    }
}

void DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        Lifecycle::DestroyImmediate(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        Lifecycle::DestroyImmediate(*component);
    } else {
        Log::Warning("DestroyImmediate: '" + std::string(object->GetTypeName()) +
                     "' is neither a GameObject nor a Component");
    }
}

namespace {

// Attaches a copy of `original`, lets `place` pose it, then wakes it.
template <class Place>
GameObject* AttachCopy(const GameObject& original, Transform* parent, Place place) {
    // Attached with wake false, because Awake and OnEnable must not run before `place` has set the
    // pose.
    GameObject* copy = Lifecycle::AttachTree(Lifecycle::CloneTree(original),
                                             *Engine::Current().GetActiveScene(), parent, false);
    place(*copy->GetTransform());
    if (copy->IsActiveInHierarchy()) {
        Lifecycle::Wake(*copy);
    }
    return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent,
                        bool instantiateInWorldSpace) {
    // The world pose is read up front; under a parent without instantiateInWorldSpace it goes
    // unused and the cloned local pose stands.
    const Vector3 position = original.GetTransform()->GetPosition();
    const Quaternion rotation = original.GetTransform()->GetRotation();
    return AttachCopy(original, parent, [&](Transform& placed) {
        if (!parent || instantiateInWorldSpace) {
            placed.SetPositionAndRotation(position, rotation);
        }
    });
}

GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    return AttachCopy(original, parent, [&](Transform& placed) {
        placed.SetPositionAndRotation(position, rotation);
    });
}

void DontDestroyOnLoad(Object* object) {
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    // A component stands for its object; the cast above gives null for it.
    if (auto* component = dynamic_cast<Component*>(object)) {
        gameObject = component->GetGameObject();
    }
    if (!gameObject || !gameObject->IsAlive()) {
        return;
    }
    if (gameObject->GetTransform()->GetParent()) {
        Log::Warning("DontDestroyOnLoad only moves root objects; '" + gameObject->GetName() +
                     "' has a parent");
        return;
    }
    Engine::Current().MoveToPersistentScene(*gameObject);
}

namespace detail {

// Instantiate for components uses this slot number to pick the counterpart from the copy, so it
// relies on the copy keeping component order.
std::size_t IndexOfComponent(const Component& component) {
    const auto& all = component.GetGameObject()->GetAllComponents();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].get() == &component) {
            return i;
        }
    }
    return 0;
}

void VisitObjectsForFind(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    Engine::Current().VisitLoadedObjects([&](GameObject& object) {
        // Returning true carries the search on, so a filtered-out object is skipped without
        // reaching `visit`.
        return (!includeInactive && !object.IsActiveInHierarchy()) || visit(object);
    });
}

}  // namespace detail
}  // namespace engine
