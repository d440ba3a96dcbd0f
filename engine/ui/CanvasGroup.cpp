/*
 * Combines the canvas groups along a branch of the hierarchy into one state of alpha,
 * interactability and raycast blocking. StateFor finds the groups from the object upwards and then
 * applies them from the top down through Then, the same step a downward walk can use one group at
 * a time.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"

namespace engine {
namespace {

const CanvasGroup* FirstGroup(const GameObject& object) {
    for (const auto& component : object.GetAllComponents()) {
        if (component->GetTypeName() == CanvasGroup::kTypeName) {
            return static_cast<const CanvasGroup*>(component.get());
        }
    }
    return nullptr;
}

}  // namespace

GroupState GroupState::Then(const CanvasGroup& group) const {
    // Alphas multiply, so 0.5 inside 0.5 gives 0.25, while one false flag above cannot be undone
    // below except by a group that ignores its parents.
    const GroupState base = group.IgnoresParentGroups() ? GroupState{} : *this;
    return {base.alpha * group.GetAlpha(), base.interactable && group.IsInteractable(),
            base.blocksRaycasts && group.BlocksRaycasts()};
}

GroupState CanvasGroup::StateFor(const GameObject& object) {
    std::vector<const CanvasGroup*> groups;
    for (const Transform* at = object.GetTransform(); at; at = at->GetParent()) {
        const CanvasGroup* group = FirstGroup(*at->GetGameObject());
        if (group && group->IsEnabled()) {
            groups.push_back(group);
            // Then would discard anything found higher up, so the walk can stop.
            if (group->IgnoresParentGroups()) {
                break;
            }
        }
    }
    GroupState state;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        state = state.Then(**it);
    }
    return state;
}

void CanvasGroup::SetAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace engine
