#include <gmock/gmock.h>

#include "core/facade/Umbrella.h"
#include "core/startup/CoreTypes.h"
#include "core/ui/AnimatorHelper.h"
#include "engine/content/EngineTypes.h"
#include "engine/object/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/config/Layers.h"
#include "game/events/GameplayEvents.h"
#include "game/levels/LevelDataLocal.h"
#include "game/levels/LevelFixture.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelOrderManager.h"
#include "game/levels/LevelPositions.h"
#include "game/levels/LevelStartAnimator.h"
#include "game/scenes/SceneRoot.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The game's levels as the program ships them, loaded through the level manager and seen
// from the gameplay view: a camera at (0, 6, -10) looking at (0, 3, 0).
class LevelContentTest : public testing_support::EngineTest,
                         public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        QvCore::RegisterCoreTypes(types);
        // The level scenes hold the shelf templates, whose types are the game's.
        RegisterGameTypes(types);
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        GetEngine().AddSystem<engine::PhysicsWorld>();
        GetEngine().AddSystem<engine::UiSystem>();

        QvCore::Facade::ProgressManagerAccess::SetRecordFactory([this] {
            auto record = std::make_unique<level_fixtures::ProgressRecord>();
            progress = record.get();
            return record;
        });
        QvCore::Umbrella::InitialiseGameCoreUmbrella(nullptr);

        GameObject* order = GameObject::Create("LevelOrder");
        order->SetActive(false);
        order->AddComponent<LevelDataLocal>()->SetLists(
            engine::AssetRef<SimpleSceneListData>("Configs/Levels/LevelList"), {}, 0);
        order->AddComponent<LevelOrderManager>();
        order->SetActive(true);

        GameObject* view = GameObject::Create("GameplayView");
        view->GetTransform()->SetPosition({0, 6, -10});
        view->GetTransform()->LookAt({0, 3, 0});
        camera = view->AddComponent<engine::Camera>();
    }

    void TearDown() override {
        EngineTest::TearDown();
        QvCore::Umbrella::Reset();
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory({});
    }

    static std::string SceneName(int level) {
        const std::string number = std::to_string(level + 1);
        return "Level" + std::string(number.size() < 2 ? "0" : "") + number;
    }

    // The level's scene loaded through the level manager, its root object.
    GameObject* LoadLevel(int level) {
        progress->level = level;
        bool loaded = false;
        LevelManager::Instance()->LoadCurrentStage([&] { loaded = true; });
        Frames(2);
        EXPECT_TRUE(loaded);
        return GameObject::Find(SceneName(level));
    }

    bool HitsLayer(float viewportX, float viewportY, int layerMask, engine::RaycastHit& hit) const {
        return engine::Physics::Raycast(camera->ViewportPointToRay({viewportX, viewportY, 0}), hit,
                                        1000.0f, static_cast<std::uint32_t>(layerMask));
    }

    level_fixtures::ProgressRecord* progress = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_P(LevelContentTest, TheLevelLoadsAtTheOriginWithItsPositionsDataAndRaySurfaces) {
    const std::string sceneName = SceneName(GetParam());
    GameObject* root = LoadLevel(GetParam());
    ASSERT_NE(engine::SceneManager::GetSceneByName(sceneName), nullptr);
    ASSERT_NE(LevelManager::Instance()->CurrentLevelData(), nullptr);
    EXPECT_EQ(LevelManager::Instance()->CurrentLevelData()->GetName(), sceneName + "Data");

    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->GetComponent<SceneRoot>(), nullptr);
    EXPECT_EQ(root->GetTransform()->GetPosition(), Vector3(0, 0, 0));
    const LevelPositions* positions = root->GetComponent<LevelPositions>();
    ASSERT_NE(positions, nullptr);
    EXPECT_NE(positions->ContainerSpawnPoint(), nullptr);
    EXPECT_NE(positions->BrushSpawnPoint(), nullptr);
    EXPECT_NE(positions->LidCounterTransform(), nullptr);
    EXPECT_NE(root->GetTransform()->Find("Shelf"), nullptr);

    engine::RaycastHit hit;
    for (const auto& [x, y] :
         {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}}) {
        EXPECT_TRUE(HitsLayer(x, y, Layers::SHELF_RAYCAST_COLLIDER_MASK, hit))
            << "the shelf ray surface misses viewport point " << x << ", " << y;
    }
    ASSERT_TRUE(HitsLayer(0.25f, 0.5f, Layers::FAKE_SHELF_MASK, hit));
    EXPECT_LT(hit.point.x, 0.0f);
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(0, 5, -3), Vector3(0, -1, 0), hit, 10.0f,
                                         Layers::COUNTER_MASK));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
}

TEST_P(LevelContentTest, PlayStartsTheLevelsStartAnimationThroughItsHelper) {
    GameObject* root = LoadLevel(GetParam());
    ASSERT_NE(root, nullptr);
    const LevelStartAnimator* start = root->GetComponent<LevelStartAnimator>();
    const AnimatorHelper* helper = root->GetComponent<AnimatorHelper>();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(helper, nullptr);
    ASSERT_TRUE(helper->HasAnimationStateWithName(start->m_animation));
    Frames(1);
    EXPECT_NE(helper->GetCurrentStateName(0), start->m_animation) << "nothing plays before play";

    GameplayEvents::SendGameStartedEvent();
    Frames(1);
    EXPECT_EQ(helper->GetCurrentStateName(0), start->m_animation);
    const engine::Transform* stickers = root->GetTransform()->Find("Shelf/Stickers");
    ASSERT_NE(stickers, nullptr);
    Frames(4);
    EXPECT_GT(stickers->GetLocalPosition().y, 0.1f) << "the shelf's stickers hop";
    Frames(25);
    EXPECT_NEAR(stickers->GetLocalPosition().y, 0.0f, 1e-4f) << "and settle back";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelContentTest, testing::Range(0, 10),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param + 1);
                         });

}  // namespace
