/*
 * Reacts to the tutorial's highlight event by comparing its item kind with that of the pourer on
 * the same object. The result decides the brightness of the renderers below, whether the pourer
 * can be chosen, and whether its transform is announced to the tutorial.
 */
#include "game/carousel/PourerHighlighter.h"

#include "game/carousel/UiPourer.h"
#include "game/events/GameplayEvents.h"

void PourerHighlighter::Awake() {
    m_listeners.Add(GameplayEvents::HighlightPourers(),
                    [this](const ItemData* itemData) { Highlight(itemData); });
}

void PourerHighlighter::OnDestroy() {
    m_listeners.Clear();
    BaseBehaviour::OnDestroy();
}

void PourerHighlighter::Highlight(const ItemData* itemData) {
    RecordColours();
    m_uiPourer = GetGameObject()->GetComponent<UiPourer>();
    UiPourer* pourer = m_uiPourer.Get();
    m_itemData = pourer ? pourer->GetItemData().get() : nullptr;
    // Kinds are compared by address, so both sides must refer to the same ItemData object; a
    // pourer without a kind never lights.
    const bool lit = m_itemData && m_itemData == itemData;
    SetColours(lit ? 1.0f : FADE_AMOUNT);
    if (pourer) {
        pourer->ToggleSelection(lit);
    }
    if (lit) {
        GameplayEvents::TutorialOverUIPourer().Raise(*GetTransform());
    }
}

void PourerHighlighter::RecordColours() {
    m_thingsToFade.clear();
    for (engine::Renderer* renderer :
         GetGameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        m_thingsToFade.emplace_back(renderer, renderer->material().GetColor());
    }
}

void PourerHighlighter::SetColours(float brightness) {
    for (auto& [renderer, colour] : m_thingsToFade) {
        if (renderer) {
            // Only the colour channels scale: at 0.4 a red of 0.5 becomes 0.2, while alpha stays
            // as recorded.
            renderer->material().SetColor(
                {colour.r * brightness, colour.g * brightness, colour.b * brightness, colour.a});
        }
    }
}
