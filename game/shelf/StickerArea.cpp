/*
 * Shows or hides its whole object by the list of filled cells, and darkens or restores its sprites
 * when an item kind is highlighted. Start records each sprite's colour, and both fades aim at
 * values derived from that record, so repeated fades do not darken the sprites further.
 */
#include "game/shelf/StickerArea.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/events/GameplayEvents.h"
#include "game/shelf/ShelfCell.h"

// The sprite list, filled cells and listeners are not copied: the copy gathers its own sprites in
// Start and has no filled cells until its own reports arrive.
StickerArea::StickerArea(const StickerArea& other)
    : BaseBehaviour(other), m_itemData(other.m_itemData) {}

void StickerArea::Awake() {
    m_listeners.Add(GameplayEvents::HighlightStickerArea(),
                    [this](const ItemData* item, bool highlight) { OnHighlight(item, highlight); });
}

void StickerArea::Start() {
    for (engine::SpriteRenderer* renderer :
         GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        m_thingsToFade.emplace_back(renderer, renderer->GetColor());
    }
}

void StickerArea::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
        FadeOut();
    }
}

void StickerArea::OnDestroy() {
    m_listeners.Clear();
    BaseBehaviour::OnDestroy();
}

void StickerArea::CellFilled(ShelfCell& cell, bool fill) {
    const auto listed = std::find(m_filledCells.begin(), m_filledCells.end(), &cell);
    // Repeated reports for the same cell change nothing, so a cell is listed at most once and a
    // single empty report removes it.
    if (fill && listed == m_filledCells.end()) {
        m_filledCells.emplace_back(&cell);
    } else if (!fill && listed != m_filledCells.end()) {
        m_filledCells.erase(listed);
    }
    GetGameObject()->SetActive(m_filledCells.empty());
}

void StickerArea::OnHighlight(const ItemData* item, bool highlight) {
    // The end of a highlight restores the sprites whatever the item; the start of one leaves the
    // matching area as it is.
    if (!highlight) {
        FadeBack();
    } else if (item != GetItemData()) {
        FadeOut();
    }
}

void StickerArea::FadeOut() {
    for (auto& [renderer, start] : m_thingsToFade) {
        if (renderer) {
            TweenColor(*renderer, {start.r * FADE_AMOUNT, start.g * FADE_AMOUNT,
                                   start.b * FADE_AMOUNT, start.a});
        }
    }
}

void StickerArea::FadeBack() {
    for (auto& [renderer, start] : m_thingsToFade) {
        if (renderer) {
            TweenColor(*renderer, start);
        }
    }
}

void StickerArea::TweenColor(engine::SpriteRenderer& renderer, const engine::Color& color) {
    engine::SpriteRenderer* target = &renderer;
    engine::Tweens::To<engine::Color>(
        target, [target] { return target->GetColor(); },
        [target](const engine::Color& value) { target->SetColor(value); }, color, FADE_TIME);
}

void StickerArea::Reflect(engine::TypeBuilder<StickerArea>& t) {
    t.Field("m_itemData", &StickerArea::m_itemData);
}
