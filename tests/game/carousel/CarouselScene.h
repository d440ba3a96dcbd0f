#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/facade/Umbrella.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "game/cameras/CameraManager.h"
#include "game/carousel/ItemScroll.h"
#include "game/carousel/UiPourer.h"
#include "game/items/ItemScene.h"
#include "game/manager/ContainerManager.h"
#include "support/HapticsRecorder.h"
#include "toolkit/input/ControlUtils.h"

namespace carousel_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

using HapticsRecorder = testing_support::HapticsRecorder;

// The pourer carousel over a level: a main camera at (0, 4, -20) looking along +z at the
// "FakeShelf" surface (z = 2), the carousel of `CarouselJson` (its row 3.6 below its pourer
// camera, which looks along +z from (100, 0, -10)), the camera and container managers, recorded
// haptics and pouring requests, and three item kinds whose pourers are 1, 2 and 3 wide.
class CarouselScene : public item_test::ItemScene {
protected:
    // Pourers 0.6 apart; the margin leaves a scroll range narrower than the row.
    static constexpr float kPaddingGap = 0.6f;
    static constexpr float kMargin = 9.5f;
    static constexpr float kCameraX = 100.0f;
    static constexpr float kShownY = -3.6f;

    CarouselScene() {
        WriteKind("Narrow", 1.0f, "#FF0000");
        WriteKind("Middle", 2.0f, "#00FF00");
        WriteKind("Wide", 3.0f, "#0000FF");
        Write("Prefabs/Tests/Carousel.prefab.json", R"({"name": "Carousel",
            "transform": {"position": [100, 0, 0]},
            "components": [{"type": "Game.ItemScroll", "m_scrollRect": "Carousel/Row",
                            "m_paddingGap": 0.6, "m_margin": 9.5}],
            "children": [
              {"name": "PourerCamera", "transform": {"position": [0, 0, -10]},
               "components": [{"type": "Camera", "m_cullingMask": 16384}]},
              {"name": "Row", "transform": {"position": [0, -3.6, 0]}}]})");
        QvGameplay::ControlUtils::Configure();

        haptics = GameObject::Create("Haptics")->AddComponent<HapticsRecorder>();
        QvCore::Umbrella::InitialiseHapticsUmbrella(haptics);
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag(std::string(engine::Camera::kMainCameraTag));
        eye->GetTransform()->SetPosition({0.0f, 4.0f, -20.0f});
        eye->AddComponent<engine::Camera>();
        GameObject* fakeShelf = GameObject::Create("FakeShelf");
        fakeShelf->SetLayer(Layers::FAKE_SHELF_INDEX);
        fakeShelf->GetTransform()->SetPosition({0.0f, 10.0f, 2.0f});
        auto* surface = fakeShelf->AddComponent<engine::BoxCollider>();
        surface->SetSize({80.0f, 60.0f, 0.02f});
        surface->SetTrigger(true);
        containers = GameObject::Create("ContainerManager")->AddComponent<ContainerManager>();
        crate = GameObject::Create("Crate")->AddComponent<Container>();
        containers->MoveContainerBackToActive(*crate);
        cameras = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
        m_subscription = ItemManager::PouringRequested().Subscribe(
            [this](const ItemData& kind) { requested.push_back(kind.itemName); });
    }

    ~CarouselScene() override { ItemManager::PouringRequested().Unsubscribe(m_subscription); }

    // The carousel of the level's three test kinds, its pourer camera handed to the camera
    // manager.
    ItemScroll* MakeCarousel() {
        LoadLevel({"Narrow", "Middle", "Wide"});
        GameObject* object = engine::Resources::Instantiate("Prefabs/Tests/Carousel");
        cameras->m_pourerUiCamera =
            GameObject::Find("Carousel/PourerCamera")->GetComponent<engine::Camera>();
        Frames(1);
        return object->GetComponent<ItemScroll>();
    }

    // Shows the carousel and lets it slide in.
    void Show() {
        GameplayEvents::ToggleScrolling().Raise(true);
        Frames(15);
    }

    // The screen point over a world point of the carousel, as the pourer camera sees it.
    Vector2 OnPourerCamera(const Vector3& world) const {
        const Vector3 screen = cameras->GetUiCam()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    Vector2 Over(const UiPourer& pourer) const {
        return OnPourerCamera(pourer.GetTransform()->GetPosition());
    }

    std::uint64_t NextFrame() const { return engine::Time::FrameCount() + 1; }
    // Pointer 0 pressed, moved or released at a screen point in the next frame, which runs.
    void Press(const Vector2& at) {
        m_pointer = at;
        script->Press(NextFrame(), 0, at);
        Frames(1);
    }
    void Move(const Vector2& at) {
        m_pointer = at;
        script->Move(NextFrame(), 0, at);
        Frames(1);
    }
    void Release() {
        script->Release(NextFrame(), 0, m_pointer);
        Frames(1);
    }
    void Tap(const Vector2& at) {
        Press(at);
        Release();
    }

    long LightHaptics() const {
        return std::count(haptics->triggered.begin(), haptics->triggered.end(),
                          QvCore::Services::HapticType::LIGHT);
    }

    HapticsRecorder* haptics = nullptr;
    ContainerManager* containers = nullptr;
    // The active container, standing at rest where the pourers pour.
    Container* crate = nullptr;
    CameraManager* cameras = nullptr;
    std::vector<std::string> requested;

private:
    // An item kind whose pourer is a box `width` wide and 1 high on the "Pourer" layer.
    void WriteKind(const std::string& name, float width, const std::string& colour) {
        const std::string w = std::to_string(width);
        Write("Prefabs/Tests/Pourer" + name + ".prefab.json",
              R"({"name": "Pourer)" + name + R"(", "layer": 14,
                  "components": [{"type": "Game.UiPourer"}, {"type": "Game.PourerHighlighter"}],
                  "children": [{"name": "Box", "layer": 14, "transform": {"scale": [)" +
                  w +
                  R"(, 1, 1]}, "components": [{"type": "MeshFilter", "m_mesh": "Builtin/Cube"},
                    {"type": "MeshRenderer", "m_material": {"m_color": ")" +
                  colour + R"("}},
                    {"type": "BoxCollider"}]}]})");
        Write("Configs/Items/" + name + ".asset.json",
              R"({"type": "Game.ItemData", "itemName": ")" + name +
                  R"(", "uiPourerPrefab": "Prefabs/Tests/Pourer)" + name + R"("})");
    }

    Vector2 m_pointer{};
    QvCore::Events::Subscription m_subscription;
};

}  // namespace carousel_test
