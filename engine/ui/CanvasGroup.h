#pragma once

#include "engine/object/Behaviour.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

class GameObject;

// What the canvas groups above an element (itself included) allow: the product of their alphas,
// and whether all of them are interactable and block raycasts.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // This state after one more group, lower in the hierarchy.
    GroupState Then(const class CanvasGroup& group) const;
};

// Fades, disables and lets touches through a whole subtree. A group marked ignoreParentGroups
// starts afresh: groups above it have no effect on its subtree. A disabled group has no
// effect. Main thread.
class CanvasGroup final : public Behaviour {
    ENGINE_COMPONENT(CanvasGroup, "CanvasGroup")
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;
    static void Reflect(TypeBuilder<CanvasGroup>& t);

    // The state of the groups above and on this object (Behaviour: active and enabled ones).
    static GroupState StateFor(const GameObject& object);

    float GetAlpha() const { return m_alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool IgnoresParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
