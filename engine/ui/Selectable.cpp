/*
 * Derives one visible state from the interactable flag, the canvas groups and three event flags,
 * and shows it as a tint or an animator trigger. The event handlers update a flag and call
 * Evaluate, which hands the current state to ApplyTransition. The selection itself belongs to the
 * EventSystem: Select asks it for the change, and m_hasSelection is set in OnSelect and cleared in
 * OnDeselect or OnDisable. Update catches state changes that arrive without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// Copies the settings only; the pointer and selection flags start cleared, since they describe the
// other object's interaction.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other),
      m_interactable(other.m_interactable),
      m_transition(other.m_transition),
      m_colors(other.m_colors),
      m_triggers(other.m_triggers),
      m_targetGraphic(other.m_targetGraphic) {}

void Selectable::SetInteractable(bool interactable) {
    m_interactable = interactable;
    EventSystem* events = EventSystem::Current();
    if (events && m_hasSelection && !IsInteractable()) {
        events->SetSelectedGameObject(nullptr);
    }
    Evaluate(false);
}

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::StateFor(*GetGameObject()).interactable;
}

// The order of the checks is the priority: a control that is selected, held and hovered shows
// Pressed, and after release Selected rather than Highlighted.
SelectionState Selectable::GetCurrentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (m_pointerDown) {
        return SelectionState::Pressed;
    }
    if (m_hasSelection) {
        return SelectionState::Selected;
    }
    return m_pointerInside ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::Current()) {
        events->SetSelectedGameObject(GetGameObject());
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) {
        Select();
    }
    // Recorded even when not interactable, where the state stays Disabled; if interaction is
    // allowed while the pointer is still held, the control shows Pressed.
    m_pointerDown = true;
    Evaluate(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pointerDown = false;
    Evaluate(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    Evaluate(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    Evaluate(false);
}

void Selectable::OnSelect() {
    m_hasSelection = true;
    Evaluate(false);
}

void Selectable::OnDeselect() {
    m_hasSelection = false;
    Evaluate(false);
}

void Selectable::Awake() {
    // A target that is already set is kept; the object's own Graphic is only the fallback.
    if (!m_targetGraphic) {
        m_targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    Evaluate(true);
}

void Selectable::OnDisable() {
    EventSystem* events = EventSystem::Current();
    if (events && m_hasSelection) {
        events->SetSelectedGameObject(nullptr);
    }
    m_pointerInside = false;
    m_pointerDown = false;
    m_hasSelection = false;
    // Calls ApplyTransition directly because Evaluate returns early for a component that is not
    // active and enabled. The change is instant, so no fade is left to run.
    ApplyTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
    EventSystem* events = EventSystem::Current();
    // A canvas group above may have blocked interaction since the last frame, and a control that
    // cannot be used must not keep the selection.
    if (events && m_hasSelection && !IsInteractable()) {
        events->SetSelectedGameObject(nullptr);
    }
    if (GetCurrentSelectionState() != m_shownState) {
        Evaluate(false);
    }
}

void Selectable::Evaluate(bool instant) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    ApplyTransition(GetCurrentSelectionState(), instant);
}

void Selectable::ApplyTransition(SelectionState state, bool instant) {
    // Stored before the early returns below, so a missing graphic or animator does not make Update
    // evaluate again every frame.
    m_shownState = state;
    if (m_transition == SelectableTransition::ColorTint) {
        Graphic* target = m_targetGraphic.Get();
        if (!target) {
            return;
        }
        // Indexed by the state's value, so the order here and in the trigger list below must match
        // SelectionState.
        const Color colors[] = {m_colors.normal, m_colors.highlighted, m_colors.pressed,
                                m_colors.selected, m_colors.disabled};
        target->CrossFadeTint(colors[static_cast<int>(state)] * m_colors.colorMultiplier,
                              instant ? 0.0f : m_colors.fadeDuration);
    } else if (m_transition == SelectableTransition::Animation) {
        Animator* animator = GetComponent<Animator>();
        if (!animator || !animator->HasController()) {
            return;
        }
        const std::string* triggers[] = {&m_triggers.normal, &m_triggers.highlighted,
                                         &m_triggers.pressed, &m_triggers.selected,
                                         &m_triggers.disabled};
        // Clears the triggers of all states first, so that one left pending by an earlier state
        // cannot fire alongside the new one. Names the controller does not have are skipped.
        for (const std::string* trigger : triggers) {
            if (animator->HasParameter(*trigger)) {
                animator->ResetTrigger(*trigger);
            }
        }
        if (const std::string& trigger = *triggers[static_cast<int>(state)];
            animator->HasParameter(trigger)) {
            animator->SetTrigger(trigger);
        }
    }
}

}  // namespace engine
