/*
 * Drives a LevelManager over the four-level SimpleOrder by writing the level into the progress
 * record, asking for a load or unload and letting frames pass. Keys and level data can be read at
 * once, scenes and callbacks only after some frames. The second fixture covers
 * LevelStageOverrider, which acts when a scene loads and turns a scene name into a start level.
 */
#include "game/levels/LevelManager.h"

#include <algorithm>

#include <gmock/gmock.h>

#include "engine/object/Scene.h"
#include "game/levels/LevelFixture.h"
#include "game/levels/LevelOrderManager.h"
#include "game/levels/LevelStageOverrider.h"
#include "game/scenes/SceneHandler.h"

namespace {

using level_fixtures::CrateData;
using level_fixtures::ProduceData;
using testing::ElementsAre;

class LevelManagerTest : public level_fixtures::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        MakeLevelOrder("SimpleOrder");
        levels = LevelManager::Instance();
    }

    LevelManager* levels = nullptr;
};

TEST_F(LevelManagerTest, LevelIndexTwoStageZeroLoadsTheThirdLevelWithItsData) {
    progress->level = 2;
    int calls = 0;
    levels->LoadCurrentStage([&] { ++calls; });
    // The key is known as soon as the load is asked for; the scene and the callback follow within
    // two frames.
    EXPECT_EQ(levels->LoadedScenarioKey(), "l2s0");
    Frames(2);

    EXPECT_EQ(calls, 1);
    EXPECT_THAT(SceneHandler::Instance()->GetLoadedSceneNames().at("l2s0"),
                ElementsAre("LevelThree"));
    EXPECT_NE(engine::SceneManager::GetSceneByName("LevelThree"), nullptr);
    ASSERT_NE(levels->CurrentLevelData(), nullptr);
    EXPECT_EQ(levels->CurrentLevelData()->GetName(), "LevelThreeData");
    ASSERT_EQ(levels->ContainerOrder().size(), 2u);
    EXPECT_EQ(levels->ContainerOrder()[1].Container<CrateData>()->slots, 9);
    EXPECT_NE(levels->ContainerOrder()[1].Item<ProduceData>(), nullptr);
    EXPECT_EQ(levels->CurrentLevelSize(), 1);
    EXPECT_TRUE(levels->IsLastStage());
}

TEST_F(LevelManagerTest, TheContainerOrderIsTheLevelDatasOwnList) {
    progress->level = 2;
    levels->LoadCurrentStage({});
    std::vector<LevelData::ContainerItem>& order = levels->ContainerOrder();
    // The rotation brings the second item, the one with 9 slots, to the front, and the change
    // shows in the level data because the manager hands out a reference.
    std::rotate(order.begin(), order.begin() + 1, order.end());
    EXPECT_EQ(levels->CurrentLevelData()->containerOrder[0].Container<CrateData>()->slots, 9);
    EXPECT_EQ(&order, &levels->CurrentLevelData()->containerOrder);
}

// SimpleOrder has 4 levels and repeats the last 2, so level 6 plays entry 2 + (6 - 4) % 2 = 2. The
// key keeps the unlooped number.
TEST_F(LevelManagerTest, LevelsPastTheListLoadTheirLoopedEntry) {
    progress->level = 6;
    levels->LoadCurrentStage({});
    Frames(1);
    EXPECT_EQ(levels->LoadedScenarioKey(), "l6s0");
    EXPECT_NE(engine::SceneManager::GetSceneByName("LevelThree"), nullptr);
    EXPECT_EQ(levels->CurrentLevelData()->GetName(), "LevelThreeData");
}

TEST_F(LevelManagerTest, UnloadingBeforeAnyLoadDoesNothingAndDoesNotCallBack) {
    int calls = 0;
    // With nothing loaded the callback is dropped, so a caller must not wait for it.
    levels->UnloadLastStage([&] { ++calls; });
    levels->UnloadLastMinigame([&] { ++calls; });
    Frames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(LevelManagerTest, AResetUnloadsTheLastStageAndLoadsTheNextLevel) {
    levels->LoadCurrentStage({});
    Frames(2);
    progress->level = 1;
    bool loaded = false;
    // The load is asked for in the unload's callback, and by then the progress level is already 1.
    levels->UnloadLastStage([&] { levels->LoadCurrentStage([&] { loaded = true; }); });
    Frames(3);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("LevelOne"), nullptr);
    EXPECT_NE(engine::SceneManager::GetSceneByName("LevelTwo"), nullptr);
    EXPECT_EQ(levels->CurrentLevelData()->GetName(), "LevelTwoData");
}

TEST_F(LevelManagerTest, AMinigameLoadsUnderItsSceneNameAndKeepsItAfterUnloading) {
    levels->LoadMinigame("D", {});
    Frames(2);
    EXPECT_THAT(SceneHandler::Instance()->GetLoadedSceneNames().at("D"), ElementsAre("D"));
    int calls = 0;
    levels->UnloadLastMinigame([&] { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("D"), nullptr);
    // The name outlives the scene: it tells which minigame was last loaded, not whether one is
    // loaded now.
    EXPECT_EQ(levels->LoadedMinigame(), "D");
}

class LevelStageOverriderTest : public level_fixtures::LevelTest {};

TEST_F(LevelStageOverriderTest, NamingTheSceneOfLevelThreeStartsTheGameAtLevelThree) {
    engine::GameObject::Create("Debug")->AddComponent<LevelStageOverrider>()->debugScene =
        "LevelFour";
    progress->stage = 2;
    // No level order exists yet, so this load changes nothing and the Debug object waits for a
    // later one.
    SceneHandler::Instance()->LoadScenario("first", "LevelOne", {});
    Frames(1);
    EXPECT_EQ(progress->level, 0);
    ASSERT_NE(engine::GameObject::Find("Debug"), nullptr);

    MakeLevelOrder("SimpleOrder");
    SceneHandler::Instance()->LoadScenario("second", "LevelTwo", {});
    Frames(1);
    // LevelFour is entry 3 of the order, and the stage goes back from 2 to 0 with the jump.
    EXPECT_EQ(progress->level, 3);
    EXPECT_EQ(progress->stage, 0);
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Debug"), nullptr);
}

TEST_F(LevelStageOverriderTest, ASceneInNoStageLeavesTheProgressRecordAlone) {
    MakeLevelOrder("SimpleOrder");
    // Scene D is in no SimpleOrder level, so the record keeps level 5, yet the object still goes
    // once the overrider has looked.
    engine::GameObject::Create("Debug")->AddComponent<LevelStageOverrider>()->debugScene = "D";
    progress->level = 5;
    SceneHandler::Instance()->LoadScenario("first", "LevelOne", {});
    Frames(1);
    EXPECT_EQ(progress->level, 5);
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Debug"), nullptr);
}

}  // namespace
