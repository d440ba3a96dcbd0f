/*
 * Gives level tests an engine with the fixture resource folder, a build list of eleven small
 * scenes, each holding one SceneRoot, and a progress record reachable through `progress`. Set-up
 * registers types and scenes before it starts the game core; tear-down resets the facade and the
 * record factory so that neither reaches the next test. A test then picks its level order with
 * MakeLevelOrder or brings its own source.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/facade/Umbrella.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/DataAsset.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "game/levels/LevelsTypes.h"
#include "game/scenes/SceneRoot.h"
#include "game/scenes/ScenesTypes.h"
#include "support/EngineTest.h"
#include "support/ProgressRecord.h"
#include "support/SourcePath.h"

namespace level_fixtures {

// Stand-ins for the container and item data the level data points at.
class CrateData : public engine::DataAsset {
    ENGINE_DATA_ASSET(CrateData, "Tests.Crate")
public:
    int slots = 0;
    static void Reflect(engine::TypeBuilder<CrateData>& t) { t.Field("slots", &CrateData::slots); }
};

class ProduceData : public engine::DataAsset {
    ENGINE_DATA_ASSET(ProduceData, "Tests.Produce")
};

using ProgressRecord = testing_support::ProgressRecord;

// The folder is looked up beside this header, starting from the header's compile-time path.
inline std::filesystem::path ResourceFolder() {
    return testing_support::SourcePath(__FILE__).parent_path() / "fixtures" / "resources";
}

// The fixture resources, their types, a progress record behind the facade, and one code-built
// scene with a SceneRoot for every scene the fixture level lists name.
class LevelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        RegisterLevelsTypes(types);
        RegisterScenesTypes(types);
        types.Register<CrateData>();
        types.Register<ProduceData>();
        engine::Resources::SetRootFolder(ResourceFolder());

        const std::vector<std::string> scenes{"LevelOne", "LevelTwo", "LevelThree", "LevelFour",
                                              "Start",    "Between",  "Final",      "A",
                                              "B",        "C",        "D"};
        std::vector<std::string> paths;
        for (const std::string& scene : scenes) {
            // The builder runs later, when the scene is loaded, so it keeps its own copy of the
            // name.
            engine::RegisterSceneBuilder(scene, [scene] {
                engine::SceneContent content;
                content.roots.push_back(engine::GameObject::CreateDetached(scene + "Root"));
                content.roots.back()->AddComponent<SceneRoot>();
                return content;
            });
            paths.push_back("Scenes/Tests/" + scene);
        }
        ASSERT_TRUE(engine::SceneManager::SetBuildList(paths));

        // The caller of the factory owns the record; `progress` only points to it and is null
        // until the factory has run.
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory([this] {
            auto record = std::make_unique<ProgressRecord>();
            progress = record.get();
            return record;
        });
        QvCore::Umbrella::InitialiseGameCoreUmbrella(nullptr);
    }

    void TearDown() override {
        // The engine goes down first, while the facade is still there for objects being destroyed.
        // The factory captures this fixture and has to be cleared before the fixture ends.
        EngineTest::TearDown();
        QvCore::Umbrella::Reset();
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory({});
    }

    // The level-order object of a fixture template ("SimpleOrder", "ChunkOrder", "StageOrder").
    static void MakeLevelOrder(const std::string& templateName) {
        // A fatal failure here ends only this helper, and the calling test runs on.
        ASSERT_NE(engine::Resources::Instantiate("Prefabs/" + templateName), nullptr);
    }

    ProgressRecord* progress = nullptr;
};

}  // namespace level_fixtures
