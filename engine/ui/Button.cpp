/*
 * Forwards a pointer click to the onClick event, and drops it while the button is inactive,
 * disabled or not interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        m_onClick.Invoke();
    }
}

}  // namespace engine
