/*
 * Builds the container row once and moves it between its hidden and shown places. ScrollStart
 * measures, spawns and slides in; a tap handled by the base calls DisableScrolling, which slides
 * the row out. Both slides go through SlideTo, whose completion either unlocks dragging or ends
 * the mini-game.
 */
#include "game/carousel/ContainerScroll.h"

#include "engine/object/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/containers/ContainerData.h"
#include "game/containers/ContainerHost.h"
#include "game/flow/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/shelf/Shelf.h"

namespace {

float HalfWidth(const Container& container) {
    const engine::Collider* collider = container.GetCollider();
    return collider ? collider->GetBounds().extents.x : 0.0f;
}

// Without a current host or shelf nothing fits, so the row stays empty.
bool ShelfFits(const ContainerData& kind) {
    ContainerHost* host = ContainerHost::Current();
    const Shelf* shelf = host ? host->CurrentShelf() : nullptr;
    return shelf && shelf->CanFitContainerOnShelf(kind);
}

}  // namespace

void ContainerScroll::ScrollStart() {
    CalculateRectStart();
    // Spawning comes before the move to OFFSCREEN_X_POS because the spacing reads the previous
    // container's world x.
    SpawnScrollContainers();
    if (engine::Transform* rect = m_scrollRect.Get()) {
        const engine::Vector3 position = rect->GetPosition();
        rect->SetPosition({OFFSCREEN_X_POS, position.y, position.z});
    }
    // If the measurement found no hit, m_rectStart is still 0 and the row slides to world x 0.
    SlideTo(m_rectStart, true);
}

void ContainerScroll::SpawnScrollContainers() {
    if (!LevelManager::Exist()) {
        return;
    }
    for (const LevelData::ContainerItem& entry : LevelManager::Instance()->ContainerOrder()) {
        auto kind = std::dynamic_pointer_cast<ContainerData>(entry.container.Lock());
        const engine::GameObject* prefab = kind ? kind->containerPrefab.Get() : nullptr;
        if (!prefab) {
            // A skipped entry leaves no gap, since each position is derived from the last
            // container accepted.
            continue;
        }
        engine::GameObject* object = engine::Instantiate(*prefab, m_scrollRect.Get());
        auto* container = object->GetComponent<Container>();
        if (!container || !ShelfFits(*kind)) {
            engine::DestroyImmediate(object);
            continue;
        }
        container->InitializeContainerSelection(kind, this);
        float x = 0.0f;
        if (!m_scrollContainers.empty() && m_scrollContainers.back()) {
            const Container& previous = *m_scrollContainers.back();
            x = m_paddingGap + (HalfWidth(previous) + previous.GetTransform()->GetPosition().x +
                                HalfWidth(*container));
            // Ends up as the last container's offset, which sets how far left ClampStrollRect lets
            // the row travel.
            m_scrollStop = x;
        }
        container->GetTransform()->SetLocalPosition({x, 0.0f, 0.0f});
        m_scrollContainers.emplace_back(container);
    }
}

void ContainerScroll::DisableScrolling() {
    // The base forbids dragging at once, so a drag can't compete with the slide for the row's
    // position.
    Scroll::DisableScrolling();
    SlideTo(OFFSCREEN_X_POS, false);
}

void ContainerScroll::SlideTo(float x, bool showing) {
    engine::Transform* rect = m_scrollRect.Get();
    if (!rect) {
        return;
    }
    const engine::Vector3 from = rect->GetPosition();
    // One tween at a time may drive the row; the Ref lets the completion detect that the carousel
    // was destroyed meanwhile.
    m_slide.Kill();
    engine::Ref<ContainerScroll> self(this);
    m_slide = engine::Tweens::MoveTo(rect, {x, from.y, from.z}, SLIDE_DURATION)
                  .SetEase(engine::Ease::OutCirc)
                  .OnComplete([self, showing] {
                      if (!self) {
                          return;
                      }
                      if (showing) {
                          self->m_canScroll = true;
                      } else if (GameManager::Exist()) {
                          GameManager::Instance()->MinigameComplete();
                      }
                  });
}
