#pragma once

#include <memory>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class Behaviour;
class CloneScope;
class Component;
class GameObject;
class Scene;
class Transform;

// The engine's object lifecycle: activation, enabling, attaching trees and destruction, with the
// callbacks they deliver. Callbacks may create, switch off or destroy objects; every step checks
// again that what it is about to call is still there. Main thread only.
class Lifecycle {
public:
    static Component* Attach(GameObject& object, std::unique_ptr<Component> component);
    static void SetActive(GameObject& object, bool active);
    static void SetEnabled(Behaviour& behaviour, bool enabled);

    // Recomputes whether each object of the subtree is active in the hierarchy, then delivers
    // OnDisable to what went off and Awake / OnEnable to what is on and not yet live.
    static void RefreshActivation(GameObject& root);
    // Puts a detached tree under `parent` (in the parent's scene), else at a root of `scene`, and
    // wakes it, or only marks it active when `wake` is false (a scene loader wakes all its roots
    // afterwards, in order). Under a parent that is itself detached the tree joins it as
    // AdoptDetached does, asleep.
    static GameObject* AttachTree(std::unique_ptr<GameObject> tree, Scene& scene, Transform* parent,
                                  bool wake = true);
    // Puts a detached tree last under a detached parent, without callbacks (content readers
    // build whole trees before attaching them). Refused (error) when the parent is in a scene.
    static void AdoptDetached(GameObject& parent, std::unique_ptr<GameObject> child);
    // Awake and OnEnable for every active component of the subtree that has not had them.
    static void Wake(GameObject& root);

    // A copy of the tree, detached; Refs inside it that pointed into the original now point at
    // the copies.
    static std::unique_ptr<GameObject> CloneTree(const GameObject& original);

    // OnDisable and OnDestroy, children first; then the tree is freed. Nested calls made by
    // those callbacks are deferred to the end of the frame.
    static void DestroyImmediate(GameObject& object);
    static void DestroyImmediate(Component& component);

    static void SetSceneOfTree(GameObject& root, Scene* scene);

private:
    // Sets the cached flags of the subtree; collects the objects that went off.
    static void UpdateActiveFlags(GameObject& object, bool parentActive,
                                  std::vector<Ref<GameObject>>& wentOff);
    static std::unique_ptr<GameObject> CopyTree(const GameObject& original, CloneScope& scope);
    static void Activate(Component& component);
    static void Deactivate(Component& component, bool objectSwitchedOff);
    static void DeliverDestroy(Component& component);
};

}  // namespace engine
