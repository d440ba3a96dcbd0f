#pragma once

#include <vector>

#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/TweenHandle.h"
#include "game/carousel/Scroll.h"
#include "game/carousel/UiPourer.h"
#include "game/containers/EventListeners.h"

// The pourer carousel: one UiPourer per item kind of the current level, in a row under the
// scroll rectangle. ToggleScrolling(true) rebuilds the row and slides it up to its shown height
// (m_scrollY, the rectangle's world y when the carousel was created); ToggleScrolling(false)
// slides it down out of view, leaving the pourers in place. A restart removes the pourers.
// Main thread.
class ItemScroll final : public Scroll {
    ENGINE_COMPONENT(ItemScroll, "Game.ItemScroll")
public:
    static constexpr float OFFSCREEN_Y_POS = -15.0f;  // world y of the hidden row
    static constexpr float SLIDE_DURATION = 0.25f;    // seconds

    ItemScroll() = default;
    // A copy keeps the settings and starts with no pourers.
    ItemScroll(const ItemScroll& other) : Scroll(other) {}

    static void Reflect(engine::TypeBuilder<ItemScroll>& t) { t.Base<Scroll>(); }

    // Shows (rebuilding the row) or hides the carousel.
    void ToggleScroll(bool show);
    // Builds the row of the current level's item kinds: measures the range, shifts it by the
    // pourer camera's x and lays the pourers out from local x 0, m_paddingGap apart between
    // their first colliders.
    void SpawnScrollPourers();

    const std::vector<engine::Ref<UiPourer>>& GetUiPourers() const { return m_uiPourers; }
    float ShownY() const { return m_scrollY; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DestroyPourers();
    UiPourer* AddPourer(const std::shared_ptr<const ItemData>& itemData);
    void OnSlideComplete(bool show);

    float m_scrollY = 0.0f;
    std::vector<engine::Ref<UiPourer>> m_uiPourers;
    engine::TweenHandle m_slide;
    EventListeners m_listeners;
};
