/*
 * Builds the world the item tests share. The constructor adds the engine systems, registers the
 * types, fills a temporary resource folder, points the resource loader at it and then creates the
 * floor and the item manager. That order matters, because loading content needs both the
 * registered types and the folder. Tests get kinds, spouts, pieces and containers from the helpers
 * and move time with Frames(); LoadLevel() adds a level for those that need one. TearDown() clears
 * the process-wide state that the set-up and the game code leave behind.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/facade/Umbrella.h"
#include "engine/content/EngineTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/object/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/carousel/CarouselTypes.h"
#include "game/config/ConfigParams.h"
#include "game/config/Layers.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerData.h"
#include "game/containers/ContainersTypes.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/GameFlowParts.h"
#include "game/flow/GameManager.h"
#include "game/items/Item.h"
#include "game/items/ItemData.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemsTypes.h"
#include "game/levels/LevelFixture.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelsTypes.h"
#include "game/manager/ContainerManager.h"
#include "game/manager/ManagerTypes.h"
#include "game/scenes/SceneRoot.h"
#include "game/scenes/ScenesTypes.h"
#include "game/shelf/ShelfTypes.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace item_test {

using engine::GameObject;
using engine::Vector3;

// The pouring mini-game's data as content names it.
class PouringProbeData final : public engine::DataAsset, public IMinigameData {
    // The name has to match the "type" in the Pouring.asset.json that the fixture writes, since
    // the loader picks the class by it.
    ENGINE_DATA_ASSET(PouringProbeData, "Tests.PouringData")
public:
    MinigameType GetMinigameType() const override { return MinigameType::POURING; }
    std::string GetMinigameSceneName() const override { return "Pouring"; }
    // There are no fields to read; the JSON holds nothing but the type.
    static void Reflect(engine::TypeBuilder<PouringProbeData>&) {}
};

// A headless table for item pieces: physics with the game's layers, tweens, scripted input on a
// 1280 x 720 screen and the interface, the game's item, pourer and container content (copied
// from the game's resources into a fresh resource folder, where a test can add its own), a floor
// whose top is at y = 0, and the item manager with its table parent and pouring data.
class ItemScene : public testing_support::EngineTest {
protected:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 720;

    // The default of 0.02 s makes 50 frames a second, and the frame counts in the tests are worked
    // out from it.
    explicit ItemScene(double frameSeconds = 0.02) : EngineTest(frameSeconds) {
        auto source = std::make_unique<engine::ScriptedInputSource>();
        // Taken before the move: the input system owns the source from then on, and this pointer
        // stays good as long as that system lives.
        script = source.get();
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
        GetEngine().AddSystem<engine::UiSystem>();
        auto& physics = GetEngine().AddSystem<engine::PhysicsWorld>();
        // The first entry spells out std::pair because the element type is deduced from it; the
        // braced entries after it cannot supply one.
        for (const auto& [index, name] :
             {std::pair{Layers::ITEM_INDEX, Layers::ITEM},
              {Layers::COUNTER_INDEX, Layers::COUNTER},
              {Layers::CONTAINER_INDEX, Layers::CONTAINER},
              {Layers::CONTAINER_TRIGGER_INDEX, Layers::CONTAINER_TRIGGER},
              {Layers::POURER_INDEX, Layers::POURER},
              {Layers::FAKE_SHELF_INDEX, Layers::FAKE_SHELF}}) {
            physics.SetLayerName(index, std::string(name));
        }
        GetEngine().AddSystem<engine::TweenSystem>();
        script->SetScreen(1, kScreenWidth, kScreenHeight, 0.0f);
        // Comes before content is loaded, because prefabs and assets name their component and data
        // types as strings that are looked up in the registry.
        RegisterTypes();
        CopyGameContent();
        Write("Configs/Minigames/Pouring.asset.json", R"({"type": "Tests.PouringData"})");
        engine::Resources::SetRootFolder(folder.Path());
        ConfigParams::SetInstance(std::make_shared<ConfigParams>());
        QvCore::Umbrella::Reset();

        GameObject* floor = GameObject::Create("Floor");
        floor->SetLayer(Layers::COUNTER_INDEX);
        // The box is 1 high and centred at -0.5, so it reaches from -1 to 0. It spans -30 to 30 in
        // x and z.
        floor->GetTransform()->SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->SetSize({60.0f, 1.0f, 60.0f});

        GameObject* managerObject = GameObject::Create("ItemManager");
        // A child of the manager's object, so destroying the manager takes the table and the loose
        // pieces with it.
        table = GameObject::Create("Table", managerObject->GetTransform())->GetTransform();
        manager = managerObject->AddComponent<ItemManager>();
        manager->SetTableItemParent(table);
        manager->SetPouringMiniGame(
            engine::AssetRef<engine::DataAsset>("Configs/Minigames/Pouring"));
        // Runs after the table and the pouring data are set, so the manager has both in its first
        // frame.
        Frames(1);
    }

    void TearDown() override {
        // The base goes first and the globals are cleared after it. Left in place, the config,
        // record factory and flow hooks would carry over into the next test of the process.
        EngineTest::TearDown();
        ConfigParams::SetInstance(nullptr);
        QvCore::Umbrella::Reset();
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory({});
        GameManager::Parts() = {};
    }

    static std::shared_ptr<ItemData> Kind(const std::string& name) {
        // Tests compare kinds by address and keep bare pointers from it, so they rely on repeated
        // loads giving the same object and on the resource system holding it.
        return engine::Resources::Load<ItemData>("Configs/Items/" + name);
    }

    // A spout (a spawn point) at a world point.
    static engine::Transform* Spout(const Vector3& at) {
        GameObject* spout = GameObject::Create("Spout");
        spout->GetTransform()->SetPosition(at);
        return spout->GetTransform();
    }

    // `count` pieces of the kind released from the spout, one every `framesApart` frames.
    std::vector<engine::Ref<Item>> Pour(const std::shared_ptr<ItemData>& kind,
                                        engine::Transform& spout, int count, int framesApart = 5) {
        std::vector<engine::Ref<Item>> pieces;
        for (int i = 0; i < count; ++i) {
            // Frames run after each release, the last one too: 8 pieces at 5 frames apart take 40
            // frames. A failed release still adds an entry, an empty reference, so the result has
            // `count` entries.
            pieces.emplace_back(Item::SpawnFrom(kind, spout));
            Frames(framesApart);
        }
        return pieces;
    }

    // A shipped container kind brought in at a world point.
    static Container* BringIn(const std::string& kindName, const Vector3& at) {
        std::shared_ptr<ContainerData> kind =
            engine::Resources::Load<ContainerData>("Configs/Containers/" + kindName);
        GameObject* object = engine::Instantiate(*kind->containerPrefab.Get());
        object->GetTransform()->SetPosition(at);
        auto* container = object->GetComponent<Container>();
        // Called after the container is placed. It hands the container its kind, and the instance
        // is usable as a container from here on.
        container->InitializeContainerCounter(kind);
        return container;
    }

    // Makes the current stage a one-scene level listing `itemKinds` (names under Configs/Items)
    // and `containerKinds` (under Configs/Containers, each with the first item kind), and loads
    // it through the level manager.
    void LoadLevel(const std::vector<std::string>& itemKinds,
                   const std::vector<std::string>& containerKinds = {}) {
        std::string items;
        for (const std::string& kind : itemKinds) {
            // Builds the inside of a JSON array: "Candies" and "Fruit" become
            // "Configs/Items/Candies", "Configs/Items/Fruit", each in quotes. Repeats are kept,
            // which the tally test uses.
            items += (items.empty() ? "\"" : ", \"") + std::string("Configs/Items/") + kind + "\"";
        }
        std::string order;
        for (const std::string& kind : containerKinds) {
            // Reads the first item kind for each container, so `itemKinds` must not be empty when
            // containers are given.
            order += std::string(order.empty() ? "" : ", ") +
                     R"({"container": "Configs/Containers/)" + kind + R"(", "item": ")" +
                     "Configs/Items/" + itemKinds.front() + "\"}";
        }
        Write("Configs/Levels/TestLevel.asset.json", R"({"type": "LevelData", "itemDataList": [)" +
                                                         items + R"(], "containerOrder": [)" +
                                                         order + "]}");
        Write("Configs/Levels/TestList.asset.json", R"({"type": "SimpleSceneListData", "levels": [
                {"scene": {"m_name": "ItemTestLevel"},
                 "m_customData": "Configs/Levels/TestLevel"}]})");
        Write("Prefabs/LevelOrder.prefab.json", R"({"components": [
                {"type": "LevelDataLocal", "m_simpleList": "Configs/Levels/TestList"},
                {"type": "LevelOrderManager", "m_order": "LEVELS"}]})");
        // The scene is built in code and has no file. Its name has to agree with the one in the
        // level list above and with the last part of the build list path below.
        engine::RegisterSceneBuilder("ItemTestLevel", [] {
            engine::SceneContent content;
            content.roots.push_back(GameObject::CreateDetached("ItemTestLevel"));
            content.roots.back()->AddComponent<SceneRoot>();
            return content;
        });
        ASSERT_TRUE(engine::SceneManager::SetBuildList({"Scenes/Tests/ItemTestLevel"}));
        // Set before the core starts, so that progress is kept in a record made by the test and
        // not in saved data.
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory(
            [] { return std::make_unique<level_fixtures::ProgressRecord>(); });
        QvCore::Umbrella::InitialiseGameCoreUmbrella(nullptr);
        ASSERT_NE(engine::Resources::Instantiate("Prefabs/LevelOrder"), nullptr);
        bool loaded = false;
        LevelManager::Instance()->LoadCurrentStage([&loaded] { loaded = true; });
        // Loading ends in a callback some frames later. The limit of 10 frames turns a load that
        // never ends into a failed assertion instead of a hang.
        for (int i = 0; i < 10 && !loaded; ++i) {
            Frames(1);
        }
        ASSERT_TRUE(loaded);
        ASSERT_NE(LevelManager::Instance()->CurrentLevelData(), nullptr);
    }

    void Write(const std::string& path, const std::string& json) {
        const std::filesystem::path file = folder / path;
        std::filesystem::create_directories(file.parent_path());
        // Replaces a file of the same name. The stream is a temporary that closes at the end of
        // the statement, so the content is on disk when this returns.
        std::ofstream(file) << json;
    }

    testing_support::TempFolder folder;
    // None of these three is owned here: the input system holds the source, and the scene holds
    // the manager and the table.
    engine::ScriptedInputSource* script = nullptr;
    ItemManager* manager = nullptr;
    engine::Transform* table = nullptr;

private:
    static void RegisterTypes() {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        RegisterContainersTypes(types);
        RegisterShelfTypes(types);
        RegisterItemsTypes(types);
        RegisterCarouselTypes(types);
        RegisterLevelsTypes(types);
        RegisterScenesTypes(types);
        RegisterManagerTypes(types);
        types.Register<PouringProbeData>();
    }

    void CopyGameContent() {
        const std::filesystem::path game = engine::LocateResourceRoot();
        for (const char* part : {"Prefabs/Items", "Prefabs/Pourers", "Prefabs/Containers",
                                 "Prefabs/Shelves", "Configs/Items", "Configs/Containers"}) {
            // The recursive copy does not create missing parent folders, so they are made first.
            // Tests write into this copy and leave the game's resources unchanged.
            std::filesystem::create_directories(folder / part);
            std::filesystem::copy(game / part, folder / part,
                                  std::filesystem::copy_options::recursive);
        }
    }
};

}  // namespace item_test
