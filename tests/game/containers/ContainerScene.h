#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/facade/Umbrella.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/resource/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/cameras/CameraManager.h"
#include "game/config/ConfigParams.h"
#include "game/config/Layers.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerData.h"
#include "game/containers/ContainerFillTrigger.h"
#include "game/containers/ContainerHost.h"
#include "game/containers/ContainersTypes.h"
#include "game/events/GameplayEvents.h"
#include "game/shelf/Shelf.h"
#include "game/shelf/ShelfArea.h"
#include "game/shelf/ShelfCell.h"
#include "game/shelf/ShelfTypes.h"
#include "support/EngineTest.h"
#include "support/HapticsRecorder.h"
#include "support/SourcePath.h"

namespace container_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Because __FILE__ is expanded here, the folder is the one beside this header, whichever test
// includes it.
inline std::filesystem::path ResourceFolder() {
    return testing_support::SourcePath(__FILE__).parent_path() / "resources";
}

// The container manager's part, recording what containers and the shelf report.
class FakeContainerManager final : public engine::Behaviour, public ContainerHost {
    ENGINE_COMPONENT(FakeContainerManager, "Tests.FakeContainerManager")
public:
    Shelf* CurrentShelf() override { return shelf.Get(); }
    void RegisterShelf(Shelf& registered) override { shelf = &registered; }
    Container* ActiveContainer() override { return active.Get(); }
    float ContainerClampX() override { return clampX; }
    engine::Transform* ContainerSetTransform() override { return setPoint.Get(); }
    // The active slot is emptied before the event goes out, so listeners already see that no
    // container is active. Placing a container that is not the active one leaves the slot alone.
    void ContainerPlaced(Container& container) override {
        placements.emplace_back(&container);
        if (active == &container) {
            active.Reset();
        }
        GameplayEvents::ContainerPlaced().Raise(container);
    }
    // The container becomes active even without a set point; it then just stays where it is.
    void MoveContainerBackToActive(Container& container) override {
        active = &container;
        backToActive.emplace_back(&container);
        if (setPoint) {
            container.GetTransform()->SetPosition(setPoint->GetPosition());
        }
    }

    // Counts one for each report, so a container placed twice gives 2.
    long PlacementsOf(const Container& container) const {
        return std::count(placements.begin(), placements.end(), &container);
    }

    // Held as engine references because tests may destroy these objects while the fake still lists
    // them.
    engine::Ref<Shelf> shelf;
    engine::Ref<Container> active;
    // So far to the left that it does not restrict a drag in these small scenes until a test
    // narrows it.
    float clampX = -100.0f;
    engine::Ref<engine::Transform> setPoint;
    std::vector<engine::Ref<Container>> placements;
    std::vector<engine::Ref<Container>> backToActive;
};

class FakeTutorial final : public engine::Behaviour, public ContainerTutorial {
    ENGINE_COMPONENT(FakeTutorial, "Tests.FakeTutorial")
public:
    bool IsShowingFTUE() override { return showing; }
    bool CanClickContainer() override { return canClick; }
    bool showing = false;
    // Matters while the tutorial is showing; with both flags at their defaults the tutorial blocks
    // nothing.
    bool canClick = false;
};

using HapticsRecorder = testing_support::HapticsRecorder;

// An item piece: a weightless ball of the given kind that remembers what it was told; at rest
// unless a test sets it moving.
class TestPiece final : public engine::Behaviour, public IContainerItem {
    ENGINE_COMPONENT(TestPiece, "Tests.TestPiece")
public:
    explicit TestPiece(const ItemData* kind = nullptr) : m_kind(kind) {}
    const ItemData* GetItemData() const override { return m_kind; }
    bool IsAtRest() const override { return atRest; }
    // Appends each message, null included, so a test can check both the order and the number of
    // calls.
    void InContainer(Container* container) override { told.emplace_back(container); }
    std::vector<engine::Ref<Container>> told;
    // Returned as it stands at the time of the query, so changing it takes effect without running
    // a frame.
    bool atRest = true;

private:
    // Not owned: whoever creates the piece keeps the item data alive. Null stands for a piece
    // without a kind.
    const ItemData* m_kind;
};

// One shelf area to build: the world position its cells start from and its size in cells.
struct AreaLayout {
    Vector3 start;
    int columns;
    int rows;
};

// A headless level around containers: scripted input on a 1280 x 720 screen, the interface,
// physics, tweens, a main camera at (0, 4, -20) looking along +z with the four virtual cameras
// of the camera manager, the container manager's and the tutorial's stand-ins, and recorded
// haptics.
class ContainerScene : public testing_support::EngineTest {
protected:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 720;
    using Cameras = CameraManager::Cameras;

    explicit ContainerScene(double frameSeconds = 0.02) : EngineTest(frameSeconds) {
        auto source = std::make_unique<engine::ScriptedInputSource>();
        // The raw pointer is taken before ownership moves to the input system; after the move,
        // source is empty. It stays usable for as long as that system lives.
        script = source.get();
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
        GetEngine().AddSystem<engine::UiSystem>();
        auto& physics = GetEngine().AddSystem<engine::PhysicsWorld>();
        // The layer names are registered with this scene's physics world so that code looking a
        // layer up by name finds the right index.
        physics.SetLayerName(Layers::SHELF_RAYCAST_COLLIDER_INDEX,
                             std::string(Layers::SHELF_RAYCAST_COLLIDER));
        physics.SetLayerName(Layers::CONTAINER_INDEX, std::string(Layers::CONTAINER));
        // The test boxes are solid where a real container is hollow: pieces pass through them.
        physics.IgnoreLayerCollision(Layers::ITEM_INDEX, Layers::CONTAINER_INDEX, true);
        GetEngine().AddSystem<engine::TweenSystem>();
        // Scheduled for frame 1, which the constructor's closing Frames(1) runs, so derived
        // fixtures already have a screen size to work with.
        script->SetScreen(1, kScreenWidth, kScreenHeight, 0.0f);
        RegisterContainersTypes(engine::TypeRegistry::Global());
        RegisterShelfTypes(engine::TypeRegistry::Global());
        engine::Resources::SetRootFolder(ResourceFolder());
        // Built-in defaults and no asset file, so timings do not depend on shipped tuning. A test
        // can install its own config afterwards.
        ConfigParams::SetInstance(std::make_shared<ConfigParams>());
        // Clears services left by an earlier test before this scene's recorder is installed.
        QvCore::Umbrella::Reset();
        haptics = GameObject::Create("Haptics")->AddComponent<HapticsRecorder>();
        QvCore::Umbrella::InitialiseHapticsUmbrella(haptics);
        manager = GameObject::Create("ContainerManager")->AddComponent<FakeContainerManager>();
        // Host and tutorial are registered before any container or shelf is created, since those
        // reach them through these global slots.
        ContainerHost::Register(manager);
        tutorial = GameObject::Create("Tutorial")->AddComponent<FakeTutorial>();
        ContainerTutorial::Register(tutorial);
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag(std::string(engine::Camera::kMainCameraTag));
        eye->GetTransform()->SetPosition({0.0f, 4.0f, -20.0f});
        camera = eye->AddComponent<engine::Camera>();
        cameras = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
        // One virtual camera for each of the manager's four views, added in index order.
        for (int index = 0; index < 4; ++index) {
            GameObject* rig = GameObject::Create("Virtual" + std::to_string(index));
            cameras->m_cameras.emplace_back(rig->AddComponent<engine::VirtualCamera>());
        }
        Frames(1);
    }

    // The base tears the engine down first, while host, tutorial and config are still registered,
    // so objects can reach them as they go. Clearing the slots afterwards keeps pointers to
    // destroyed components out of the next test.
    void TearDown() override {
        EngineTest::TearDown();
        ContainerHost::Register(nullptr);
        ContainerTutorial::Register(nullptr);
        ConfigParams::SetInstance(nullptr);
        QvCore::Umbrella::Reset();
    }

    // A shelf at the origin with one area per layout, laid out, and a ray surface behind it.
    Shelf* MakeShelf(const std::vector<AreaLayout>& areas) {
        GameObject* root = GameObject::Create("Shelf");
        GameObject* surface = GameObject::Create("RaySurface", root->GetTransform());
        surface->SetLayer(Layers::SHELF_RAYCAST_COLLIDER_INDEX);
        surface->GetTransform()->SetPosition({0.0f, 4.0f, 1.0f});
        // Centred at (0, 4, 1), it spans x from -20 to 20 and y from -8 to 16, much wider than the
        // shelf, so pointer rays beside the cells still hit it.
        surface->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 24.0f, 0.2f});
        for (std::size_t i = 0; i < areas.size(); ++i) {
            GameObject* object =
                GameObject::Create("Area " + std::to_string(i), root->GetTransform());
            GameObject* start = GameObject::Create("Start", object->GetTransform());
            start->GetTransform()->SetPosition(areas[i].start);
            auto* area = object->AddComponent<ShelfArea>();
            area->SetLayout(start->GetTransform(), areas[i].columns, areas[i].rows, 0.0f, 0.0f,
                            false);
            // The layout is given before this call, which lays the cells out from it; tests can
            // ask for cells as soon as MakeShelf returns.
            area->ConfigArea();
        }
        // Added last, when the areas below the root already exist with their cells.
        return root->AddComponent<Shelf>();
    }

    // Size is counted in shelf cells. Without a shadow the prefab reference is left unset.
    static std::shared_ptr<ContainerData> Kind(int width, int height, bool withShadow = true) {
        auto data = std::make_shared<ContainerData>();
        data->cellSizeX = width;
        data->cellSizeY = height;
        if (withShadow) {
            data->shadowPrefab = engine::AssetRef<GameObject>("Prefabs/TestShadow");
        }
        return data;
    }

    // A 2 x 2 x 2 box on the container layer with a lid, `fillZones` fill zones stacked inside
    // and an item gate at its mouth, brought in as a container of `kind`.
    Container* MakeContainer(const std::string& name, std::shared_ptr<ContainerData> kind,
                             const Vector3& position, int fillZones = 2) {
        GameObject* root = GameObject::Create(name);
        root->SetLayer(Layers::CONTAINER_INDEX);
        root->GetTransform()->SetPosition(position);
        auto* body = root->AddComponent<engine::BoxCollider>();
        body->SetSize({2.0f, 2.0f, 2.0f});
        auto* container = root->AddComponent<Container>();
        GameObject* lid = GameObject::Create("Lid", root->GetTransform());
        lid->GetTransform()->SetLocalPosition({0.0f, 1.1f, 0.0f});
        // Gathers what the container needs to know about its body and lid; the fill triggers are
        // added in the loop, lowest first.
        Container::Parts parts{body, lid, root->GetTransform(), root->GetTransform(), {}};
        for (int i = 0; i < fillZones; ++i) {
            // Zone 0 is centred at y = -0.5 and zone 1 at y = 0.5. A third would sit at 1.5, above
            // the box's top at 1.0, so two is the most that fits inside.
            GameObject* zone =
                MakeTrigger("Fill " + std::to_string(i), root,
                            {0.0f, -0.5f + static_cast<float>(i), 0.0f}, {1.8f, 0.9f, 1.8f});
            parts.fillTriggers.push_back(zone->AddComponent<ContainerFillTrigger>());
        }
        // Covers y from 0.8 to 1.0, overlapping the top of zone 1. A piece dropped here therefore
        // touches both the gate and that zone.
        MakeTrigger("Gate", root, {0.0f, 0.9f, 0.0f}, {1.8f, 0.2f, 1.8f})
            ->AddComponent<ContainerItemTrigger>();
        // The parts go in before the container is initialized with its kind, so it is complete by
        // then.
        container->SetParts(parts);
        container->InitializeContainerCounter(std::move(kind));
        return container;
    }

    static GameObject* MakeTrigger(const std::string& name, GameObject* parent,
                                   const Vector3& localPosition, const Vector3& size) {
        GameObject* object = GameObject::Create(name, parent->GetTransform());
        object->SetLayer(Layers::CONTAINER_TRIGGER_INDEX);
        object->GetTransform()->SetLocalPosition(localPosition);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(true);
        return object;
    }

    // A weightless piece at a world point.
    static TestPiece* MakePiece(const std::string& name, const Vector3& position,
                                const ItemData* kind = nullptr) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(Layers::ITEM_INDEX);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        // Gives physics a body to track while leaving the piece where the test puts it, with no
        // fall to allow for.
        object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        return object->AddComponent<TestPiece>(kind);
    }

    // Drops the depth that the projection returns in z, as a pointer has only two coordinates.
    Vector2 ScreenPoint(const Vector3& world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // Events must be scheduled ahead of the frame that reads them, so the helpers below aim at the
    // next frame and then run it.
    std::uint64_t NextFrame() const { return engine::Time::FrameCount() + 1; }

    // Pointer 0 pressed, moved or released over a world point at the next frame, which runs.
    void PressAt(const Vector3& world) {
        // Remembered so that Release can let go at the last pressed or moved point without being
        // given one.
        m_pointer = ScreenPoint(world);
        script->Press(NextFrame(), 0, m_pointer);
        Frames(1);
    }
    void MoveTo(const Vector3& world) {
        m_pointer = ScreenPoint(world);
        script->Move(NextFrame(), 0, m_pointer);
        Frames(1);
    }
    void Release() {
        script->Release(NextFrame(), 0, m_pointer);
        Frames(1);
    }

    // Compares against the camera the manager itself holds for that view, so the order of the four
    // rigs need not be known here.
    bool Showing(Cameras view) const {
        return cameras->GetActiveCamera() == cameras->GetCamera(view);
    }

    // A container put into the cells of `window` (as the shelf does when it places one).
    static void Place(Container& container, const CellWindow& window) {
        // Sets up a placed container without a drag. This helper does not call the manager's
        // ContainerPlaced, so a test that cares about the active container sets it itself.
        container.GetTransform()->SetPosition(window.RestingPoint());
        container.PutOnShelf(window);
    }

    // None of these are owned here: the engine and its objects hold them, so they must not be used
    // after TearDown.
    engine::ScriptedInputSource* script = nullptr;
    engine::Camera* camera = nullptr;
    HapticsRecorder* haptics = nullptr;
    FakeContainerManager* manager = nullptr;
    FakeTutorial* tutorial = nullptr;
    CameraManager* cameras = nullptr;

private:
    Vector2 m_pointer{};
};

}  // namespace container_test
