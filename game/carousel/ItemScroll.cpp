/*
 * Shows and hides the pourer row in answer to gameplay events. Each show discards the old pourers,
 * measures the range, lays out the current level's kinds and slides the row up; each hide only
 * slides it down. The end of a slide switches dragging and the component's per-frame work on or
 * off. The listeners last from Awake to OnDestroy, so a disabled carousel still hears the next
 * toggle.
 */
#include "game/carousel/ItemScroll.h"

#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/cameras/CameraManager.h"
#include "game/events/GameplayEvents.h"
#include "game/items/ItemData.h"
#include "game/levels/LevelManager.h"

namespace {

// The x half-extent of the first collider under the pourer (switched off or not); 0 without one.
float HalfWidth(const UiPourer& pourer) {
    const auto* collider = pourer.GetGameObject()->GetComponentInChildren<engine::Collider>(true);
    return collider ? collider->GetBounds().extents.x : 0.0f;
}

}  // namespace

void ItemScroll::Awake() {
    if (const engine::Transform* rect = m_scrollRect.Get()) {
        // Read before any toggle lowers the row, as this height is the target of every later show.
        m_scrollY = rect->GetPosition().y;
    }
    m_listeners.Add(GameplayEvents::ToggleScrolling(), [this](bool show) { ToggleScroll(show); });
    m_listeners.Add(GameplayEvents::SubscribeRestartedGame,
                    GameplayEvents::UnsubscribeRestartedGame, [this] { DestroyPourers(); });
}

void ItemScroll::OnDestroy() {
    m_listeners.Clear();
    Scroll::OnDestroy();
}

void ItemScroll::ToggleScroll(bool show) {
    engine::Transform* rect = m_scrollRect.Get();
    if (!rect) {
        return;
    }
    if (show) {
        // The old list must be emptied first: AddPourer places a newcomer beside the last entry it
        // finds.
        DestroyPourers();
        SpawnScrollPourers();
        rect->SetPosition({m_rectStart, OFFSCREEN_Y_POS, rect->GetPosition().z});
    }
    // Read after the reposition above, so a show starts from the hidden height while a hide starts
    // from wherever the row is.
    const engine::Vector3 from = rect->GetPosition();
    const engine::Vector3 to{from.x, show ? m_scrollY : OFFSCREEN_Y_POS, from.z};
    m_slide.Kill();
    engine::Ref<ItemScroll> self(this);
    m_slide = engine::Tweens::MoveTo(rect, to, SLIDE_DURATION)
                  .SetEase(show ? engine::Ease::OutCirc : engine::Ease::InCirc)
                  .OnComplete([self, show] {
                      if (self) {
                          self->OnSlideComplete(show);
                      }
                  });
}

void ItemScroll::OnSlideComplete(bool show) {
    m_canScroll = show;
    SetEnabled(show);
}

void ItemScroll::SpawnScrollPourers() {
    if (CalculateRectStart()) {
        const engine::Camera* pourerCamera =
            CameraManager::Exist() ? CameraManager::Instance()->GetUiCam() : nullptr;
        const float cameraX = pourerCamera ? pourerCamera->GetTransform()->GetPosition().x : 0.0f;
        // The range is measured through the main camera but the row is viewed by the pourer
        // camera, so both ends move by that camera's x. With a hit at x -3, no margin and the
        // camera at x 20, the range -3 to 3 becomes 17 to 23. Only a fresh measurement is shifted;
        // otherwise the offset would add up over rebuilds.
        m_rectStart += cameraX;
        m_rectEnd += cameraX;
    }
    // A row of one pourer never sets this below, so a longer previous row must not leave its value
    // behind.
    m_scrollStop = 0.0f;
    const LevelData* level =
        LevelManager::Exist() ? LevelManager::Instance()->CurrentLevelData() : nullptr;
    if (!level) {
        return;
    }
    for (const engine::AssetRef<engine::DataAsset>& kind : level->itemDataList) {
        if (auto itemData = std::dynamic_pointer_cast<const ItemData>(kind.Lock())) {
            AddPourer(itemData);
        }
    }
}

UiPourer* ItemScroll::AddPourer(const std::shared_ptr<const ItemData>& itemData) {
    const engine::GameObject* button = itemData->uiPourerPrefab.Get();
    if (!button) {
        engine::Log::Warning("Item kind '" + itemData->GetName() + "' has no carousel pourer");
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(*button, m_scrollRect.Get());
    auto* pourer = object->GetComponent<UiPourer>();
    if (!pourer) {
        engine::Log::Error("Carousel pourer of '" + itemData->GetName() +
                           "' has no UiPourer on its root");
        engine::Destroy(object);
        return nullptr;
    }
    pourer->InitializePourerSelection(itemData);
    float x = 0.0f;
    if (!m_uiPourers.empty() && m_uiPourers.back()) {
        const UiPourer& previous = *m_uiPourers.back();
        // Centre-to-centre distance in local space, so the row's own position doesn't matter. With
        // a gap of 1, half widths 0.5 and 0.75 and the previous pourer at 0, x is 1 + 0.5 + 0 +
        // 0.75 = 2.25.
        x = m_paddingGap + (HalfWidth(previous) + previous.GetTransform()->GetLocalPosition().x +
                            HalfWidth(*pourer));
        m_scrollStop = x;
    }
    pourer->GetTransform()->SetLocalPosition({x, 0.0f, 0.0f});
    m_uiPourers.emplace_back(pourer);
    return pourer;
}

void ItemScroll::DestroyPourers() {
    for (std::size_t i = m_uiPourers.size(); i-- > 0;) {
        // A pourer destroyed elsewhere reads as null and is skipped.
        if (UiPourer* pourer = m_uiPourers[i].Get()) {
            engine::Destroy(pourer->GetGameObject());
        }
    }
    m_uiPourers.clear();
}
