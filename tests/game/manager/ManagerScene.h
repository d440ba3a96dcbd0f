#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/facade/Umbrella.h"
#include "core/startup/CoreTypes.h"
#include "engine/content/EngineTypes.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "game/containers/ContainerScene.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/GameManager.h"
#include "game/gamescreen/GameScreenTypes.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPositions.h"
#include "game/levels/LevelsTypes.h"
#include "game/manager/ContainerManager.h"
#include "game/manager/ManagerTypes.h"
#include "game/minigames/MinigamesTypes.h"
#include "game/popups/PopupsTypes.h"
#include "game/scenes/SceneRoot.h"
#include "game/scenes/ScenesTypes.h"
#include "game/screens/ScreensTypes.h"
#include "game/shop/ShopTypes.h"
#include "game/tutorial/TutorialTypes.h"
#include "support/ProgressRecord.h"
#include "support/SourcePath.h"
#include "support/TempFolder.h"

namespace manager_test {

using container_test::AreaLayout;
using engine::GameObject;
using engine::Vector3;

// The set point of the test level and where its lids rest.
constexpr Vector3 kSetPoint{6.0f, 0.0f, -4.0f};
constexpr Vector3 kLidCounter{9.0f, 0.0f, -4.0f};

// The containers' level (ContainerScene) with the real container manager in place of the
// stand-in, made from its template, and a level list whose levels load the code-built scene
// "Shelved" (a scene root with the level positions at kSetPoint and kLidCounter). Level 0 orders
// Wide (3 x 2), Small (1 x 1), Pair (2 x 1); level 1 orders Wide twice; level 2 orders Pair,
// Small, Small. Every kind comes from the template "Prefabs/Containers/Box" with two fill zones.
// The manager's fallback kinds are Pair, Square (2 x 2) and Tower (1 x 2). The content is the
// fixture folder copied to a temp folder with the game's own page and pop-up templates and
// mini-game data.
class ManagerScene : public container_test::ContainerScene {
protected:
    explicit ManagerScene(double frameSeconds = 0.02) : ContainerScene(frameSeconds) {
        CopyContent();
        engine::Resources::SetRootFolder(m_content.Path());
        RegisterTypes();
        RegisterLevelScene();
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory([this] {
            auto made = std::make_unique<testing_support::ProgressRecord>();
            record = made.get();
            return made;
        });
        QvCore::Umbrella::InitialiseGameCoreUmbrella(nullptr);
        engine::Resources::Instantiate("Prefabs/LevelOrder");
        containers = engine::Resources::Instantiate("Prefabs/ContainerManager")
                         ->GetComponent<ContainerManager>();
    }

    void TearDown() override {
        ContainerScene::TearDown();
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory({});
        GameManager::Parts() = {};
    }

    // Loads the level's stage (its order at once, its scene in the next frames).
    void LoadLevel(int level) {
        record->level = level;
        LevelManager::Instance()->LoadCurrentStage({});
        Frames(3);
    }
    static ContainerOrder& Order() { return LevelManager::Instance()->ContainerOrder(); }
    static std::vector<std::string> OrderNames() {
        std::vector<std::string> names;
        for (const LevelData::ContainerItem& entry : Order()) {
            names.push_back(entry.Container<ContainerData>()->containerName);
        }
        return names;
    }
    static std::shared_ptr<ContainerData> LoadKind(const std::string& name) {
        return engine::Resources::Load<ContainerData>("Configs/Containers/" + name);
    }

    // A container of `kind` standing in the shelf's first area at `spot`, as placed by a drag.
    Container* PlaceOnShelf(Shelf& shelf, const std::string& name,
                            std::shared_ptr<ContainerData> kind, GridSpot spot) {
        const BlockSize size = kind->CellSize();
        Container* container = MakeContainer(name, std::move(kind), {0.0f, 0.0f, 30.0f});
        Place(*container, shelf.GetShelfAreas()[0]->Window(spot, size));
        return container;
    }

    testing_support::ProgressRecord* record = nullptr;
    ContainerManager* containers = nullptr;

private:
    static std::filesystem::path FixtureFolder() {
        return testing_support::SourcePath(__FILE__).parent_path() / "fixtures" / "resources";
    }

    void CopyContent() {
        namespace fs = std::filesystem;
        fs::copy(FixtureFolder(), m_content.Path(), fs::copy_options::recursive);
        const fs::path game = engine::LocateResourceRoot();
        for (const char* folder : {"Prefabs/Screens", "Prefabs/Shop", "Prefabs/Popups",
                                   "Animations", "Configs/Minigames"}) {
            fs::create_directories(m_content / folder);
            fs::copy(game / folder, m_content / folder, fs::copy_options::recursive);
        }
    }

    static void RegisterTypes() {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        QvCore::RegisterCoreTypes(types);
        RegisterLevelsTypes(types);
        RegisterScenesTypes(types);
        RegisterScreensTypes(types);
        RegisterFlowTypes(types);
        RegisterTutorialTypes(types);
        RegisterManagerTypes(types);
        RegisterGameScreenTypes(types);
        RegisterShopTypes(types);
        RegisterMinigamesTypes(types);
        RegisterPopupsTypes(types);
    }

    static engine::Transform* Point(GameObject& root, const std::string& name,
                                    const Vector3& position) {
        auto point = GameObject::CreateDetached(name);
        engine::Transform* transform = point->GetTransform();
        transform->SetLocalPosition(position);
        engine::Lifecycle::AdoptDetached(root, std::move(point));
        return transform;
    }

    static void RegisterLevelScene() {
        engine::RegisterSceneBuilder("Shelved", [] {
            engine::SceneContent content;
            content.roots.push_back(GameObject::CreateDetached("Shelved"));
            GameObject& root = *content.roots.back();
            root.AddComponent<SceneRoot>();
            auto* positions = root.AddComponent<LevelPositions>();
            positions->m_containerSpawnPoint = Point(root, "SpawnPoint", kSetPoint);
            positions->m_lidCounterTransform = Point(root, "LidCounter", kLidCounter);
            return content;
        });
        ASSERT_TRUE(engine::SceneManager::SetBuildList({"Scenes/Tests/Shelved"}));
    }

    testing_support::TempFolder m_content;
};

}  // namespace manager_test
