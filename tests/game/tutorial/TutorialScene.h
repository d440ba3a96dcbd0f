#pragma once

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ConfigParams.h"
#include "game/containers/EventListeners.h"
#include "game/events/GameplayEvents.h"
#include "game/items/ItemData.h"
#include "game/manager/ManagerScene.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/FTUEUIController.h"

namespace tutorial_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The tutorial's signals as they are raised: "HighlightStickerArea(Apples,true)",
// "HighlightStickerArea(none,false)", "HighlightPourers(Pears)", "ToggleScrolling(true)".
class SignalLog {
public:
    SignalLog() {
        m_listeners.Add(GameplayEvents::HighlightStickerArea(),
                        [this](const ItemData* item, bool highlight) {
                            signals.push_back("HighlightStickerArea(" + Name(item) + "," +
                                              (highlight ? "true" : "false") + ")");
                        });
        m_listeners.Add(GameplayEvents::HighlightPourers(), [this](const ItemData* item) {
            signals.push_back("HighlightPourers(" + Name(item) + ")");
        });
        m_listeners.Add(GameplayEvents::ToggleScrolling(), [this](bool show) {
            signals.push_back(show ? "ToggleScrolling(true)" : "ToggleScrolling(false)");
        });
    }
    std::vector<std::string> signals;

private:
    static std::string Name(const ItemData* item) { return item ? item->itemName : "none"; }
    EventListeners m_listeners;
};

// The managers' level (ManagerScene: level 0 orders Wide 3 x 2 with Apples, Small 1 x 1 with
// Pears, Pair 2 x 1 with Apples) with the real tutorial manager, an 8 x 2 shelf in view of the
// main camera, a carousel camera off to the side, fill timers of kFillSeconds per container and
// the pouring box's state in `boxPouring`.
class TutorialScene : public manager_test::ManagerScene {
protected:
    static constexpr float kFillSeconds = 0.5f;
    static constexpr Vector2 kOverlaySize{1280.0f, 720.0f};

    TutorialScene() {
        tutorial = FTUEManager::Instance();
        ConfigParams::Instance()->containerFillTimer = {kFillSeconds, kFillSeconds, kFillSeconds};
        FTUEUIController::Parts().isActiveBoxPouring = [this] { return boxPouring; };
        GameObject* carousel = GameObject::Create("Carousel Camera");
        carousel->GetTransform()->SetPosition({100.0f, 0.0f, -10.0f});
        pourerCamera = carousel->AddComponent<engine::Camera>();
        cameras->m_pourerUiCamera = pourerCamera;
    }

    void TearDown() override {
        ManagerScene::TearDown();
        FTUEUIController::Parts() = {};
    }

    // The level loaded and play started at it (the tutorial decided), with the shelf.
    void StartLevel(int level) {
        LoadLevel(level);
        tutorial->Config();
        shelf = MakeShelf({{{-11.0f, 0.0f, 0.0f}, 8, 2}});
    }

    // The next container brought in and slid to the set point.
    Container* BringIn() {
        EXPECT_TRUE(containers->TriggerNextContainer());
        Frames(40);
        return containers->ActiveContainer();
    }

    static void Pour(MinigameType type = MinigameType::POURING) {
        GameplayEvents::MiniGameStarted().Raise(type);
    }
    static void EndPouring(MinigameType type = MinigameType::POURING) {
        GameplayEvents::MiniGameCompleted().Raise(type);
    }

    // Pointer 0 pressed (held from then on) or released at the next frame, which runs.
    void Press() {
        script->Press(NextFrame(), 0, {20.0f, 20.0f});
        Frames(1);
    }
    void Lift() {
        script->Release(NextFrame(), 0, {20.0f, 20.0f});
        Frames(1);
    }
    void Tap() {
        Press();
        Lift();
    }

    // A piece in every fill zone of the container (counted at the next physics step).
    void Fill(const Container& container) {
        const Vector3 at = container.GetTransform()->GetPosition();
        MakePiece("Lower piece", at + Vector3{0.0f, -0.5f, 0.0f});
        MakePiece("Upper piece", at + Vector3{0.0f, 0.5f, 0.0f});
        Frames(1);
    }

    // The overlay of a page, built as its template is: every element a hidden child of the
    // overlay's root, which is kOverlaySize big.
    FTUEUIController* MakeOverlay() {
        GameObject* root = GameObject::Create("Overlay");
        engine::RectTransform::Of(*root).SetSizeDelta(kOverlaySize);
        auto* overlay = root->AddComponent<FTUEUIController>();
        overlay->m_uiPourerSelectTransform = Element(*root, "PourerMarker");
        overlay->m_swipeControlsTransform = Element(*root, "SwipeControls");
        overlay->m_holdPourerTransform = Element(*root, "HoldMarker");
        overlay->m_handTransform = Element(*root, "Hand");
        overlay->m_fitsHereTransform = Element(*root, "FitsHereMarker");
        overlay->m_tapToContinueTextGO = Element(*root, "TapToContinueText")->GetGameObject();
        overlay->m_tapAndDragToPourTextGO = Element(*root, "TapAndDragToPourText")->GetGameObject();
        overlay->m_releaseWhenFullTextGO = Element(*root, "ReleaseWhenFullText")->GetGameObject();
        overlay->m_dragIntoPlaceTextGO = Element(*root, "DragIntoPlaceText")->GetGameObject();
        overlay->m_scrollFTUE = Element(*root, "ScrollHint")->GetGameObject();
        return overlay;
    }

    // Where a world point shows on the overlay, relative to its centre.
    Vector2 OverlayPoint(const Vector3& world) const {
        const Vector3 viewport = camera->WorldToViewportPoint(world);
        return {viewport.x * kOverlaySize.x - kOverlaySize.x / 2.0f,
                viewport.y * kOverlaySize.y - kOverlaySize.y / 2.0f};
    }

    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->IsActiveSelf();
    }
    static bool Shown(const engine::Ref<engine::RectTransform>& element) {
        return element && element->GetGameObject()->IsActiveSelf();
    }
    static Vector2 At(const engine::Ref<engine::RectTransform>& element) {
        return element->GetAnchoredPosition();
    }

    FTUEManager* tutorial = nullptr;
    Shelf* shelf = nullptr;
    engine::Camera* pourerCamera = nullptr;
    bool boxPouring = false;

private:
    static engine::RectTransform* Element(GameObject& root, const std::string& name) {
        GameObject* object = GameObject::Create(name, root.GetTransform());
        engine::RectTransform& element = engine::RectTransform::Of(*object);
        element.SetSizeDelta({100.0f, 100.0f});
        object->SetActive(false);
        return &element;
    }
};

}  // namespace tutorial_test
