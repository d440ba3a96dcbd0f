#pragma once

#include <vector>

#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/TweenHandle.h"
#include "game/carousel/Scroll.h"
#include "game/containers/Container.h"

// The container carousel of the select-container mini-game: on its first frame it measures the
// range, lines up a display copy of every kind of the level's container order that the shelf
// can fit, and slides in from x = OFFSCREEN_X_POS; choosing an entry slides it out again and
// completes the mini-game. Main thread.
class ContainerScroll final : public Scroll {
    ENGINE_COMPONENT(ContainerScroll, "Game.ContainerScroll")
public:
    static constexpr float OFFSCREEN_X_POS = 50.0f;  // world x of the hidden row
    static constexpr float SLIDE_DURATION = 1.0f;    // seconds

    ContainerScroll() = default;
    // A copy keeps the settings and starts with no containers.
    ContainerScroll(const ContainerScroll& other) : Scroll(other) {}

    static void Reflect(engine::TypeBuilder<ContainerScroll>& t) { t.Base<Scroll>(); }

    // The base's disable, then the slide out, after which the mini-game completes.
    void DisableScrolling() override;

    const std::vector<engine::Ref<Container>>& GetScrollContainers() const {
        return m_scrollContainers;
    }

protected:
    void ScrollStart() override;

private:
    void SpawnScrollContainers();
    void SlideTo(float x, bool showing);

    std::vector<engine::Ref<Container>> m_scrollContainers;
    engine::TweenHandle m_slide;
};
