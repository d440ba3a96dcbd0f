/*
 * Plays the game flow from the first level load into the next level and checks the order and
 * timing of its signals, scene changes and pages. StartPlaying and PlayUntilTheFirstContainer
 * bring the manager to a known moment; a test then calls the manager and reads the trace.
 * Mini-game scenes are opened by the manager, but their code-built roots hold no mini-game, so
 * tests register a probe by hand before completing it.
 */
#include "game/flow/GameManager.h"

#include <gmock/gmock.h>

#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/resource/Resources.h"
#include "game/flow/GameFlowFixture.h"
#include "game/tutorial/FTUEManager.h"

namespace {

using flow_test::MinigameProbe;
using flow_test::MinigameProbeData;
using testing::ElementsAre;

class GameManagerTest : public flow_test::GameFlowFixture {
protected:
    // Starts the main scene and runs until play has started.
    GameManager* StartPlaying() {
        GameManager* game = StartMainScene();
        // EXPECT is used because ASSERT cannot appear in a function that returns a value; a
        // timeout is recorded and the test runs on.
        EXPECT_TRUE(RunUntil("GameStarted"));
        return game;
    }
    // Plays on until the first container has been asked for.
    GameManager* PlayUntilTheFirstContainer() {
        GameManager* game = StartPlaying();
        EXPECT_TRUE(RunUntil("Containers.TriggerNext"));
        return game;
    }
    std::shared_ptr<MinigameProbeData> Pouring() {
        return engine::Resources::Load<MinigameProbeData>("Minigames/Pouring");
    }
    // What a loaded mini-game scene's root does when it starts.
    void RegisterMinigame(GameManager& game, MinigameType type) {
        // The log and type go on to the probe's constructor. Tests clear the trace afterwards, so
        // entries from starting the mini-game stay out of what they compare.
        game.RegisterMinigame(
            *engine::GameObject::Create("Minigame")->AddComponent<MinigameProbe>(&trace, type));
    }
};

TEST_F(GameManagerTest, TheFirstLevelLoadsThenPushesTheGamePageAndStartsHalfASecondLater) {
    StartMainScene();
    ASSERT_TRUE(RunUntil("LevelLoaded"));
    EXPECT_THAT(trace.calls, ElementsAre("Scene.LevelA.Loaded", "LevelLoaded"));
    EXPECT_EQ(Pages(), "Game");

    // Waiting this long makes the missing carousel below conclusive: outside the tutorial it comes
    // 0.5 s after GameStarted, and the first container comes at 1.0 s.
    ASSERT_TRUE(RunUntil("Containers.TriggerNext"));
    EXPECT_DOUBLE_EQ(TimeOf("GameStarted") - TimeOf("LevelLoaded"), GameManager::START_DELAY);
    EXPECT_DOUBLE_EQ(TimeOf("Containers.TriggerNext") - TimeOf("GameStarted"), 1.0)
        << "delayContainers";
    EXPECT_EQ(trace.Count("ToggleScrolling(true)"), 0) << "the tutorial holds the carousel back";
    EXPECT_TRUE(FTUEManager::Instance()->IsShowingFTUE());
    EXPECT_EQ(Pages(), "Game") << "replaced by a fresh game page at the start";
    EXPECT_TRUE(GameManager::Instance()->IsGameStarted());
}

TEST_F(GameManagerTest, AtLevelIndexOneTheCarouselComesInHalfASecondAfterPlayStarts) {
    // Set before the main scene starts, because the flow picks its level on the way up; index 1 is
    // the second entry, LevelB.
    Progress().OverrideLevel(1);
    StartMainScene();
    ASSERT_TRUE(RunUntil("Containers.TriggerNext"));
    EXPECT_EQ(trace.Count("Scene.LevelB.Loaded"), 1);
    EXPECT_FALSE(FTUEManager::Instance()->IsShowingFTUE());
    EXPECT_DOUBLE_EQ(TimeOf("ToggleScrolling(true)") - TimeOf("GameStarted"), 0.5);
    EXPECT_DOUBLE_EQ(TimeOf("Containers.TriggerNext") - TimeOf("GameStarted"), 1.0);
    EXPECT_THAT(TraceFrom("GameStarted"),
                ElementsAre("GameStarted", "ToggleScrolling(true)", "Containers.TriggerNext"));
}

TEST_F(GameManagerTest, TheStageStartIsRecordedAtTheFirstPressAfterTheStartDelayOncePerLevel) {
    GameManager* game = StartMainScene();
    ASSERT_TRUE(RunUntil("LevelLoaded"));
    // A tap takes two frames, 0.25 s, so it is over before the half-second start delay ends.
    Tap();
    EXPECT_EQ(trace.Count("Progress.StartStage"), 0) << "before the start delay";
    ASSERT_TRUE(RunUntil("Containers.TriggerNext"));
    Tap();
    Tap();
    EXPECT_EQ(trace.Count("Progress.StartStage"), 1);

    // Accepted here because the first container has already been asked for.
    game->LevelComplete();
    game->ResetGame();
    // Without this the next wait would end at once on the first level's LevelLoaded.
    trace.Clear();
    ASSERT_TRUE(RunUntil("LevelLoaded"));
    Tap();
    EXPECT_EQ(trace.Count("Progress.StartStage"), 0) << "the next level's delay has not passed";
    ASSERT_TRUE(RunUntil("GameStarted"));
    Tap();
    Tap();
    EXPECT_EQ(trace.Count("Progress.StartStage"), 1) << "once in the next level";
}

TEST_F(GameManagerTest, ALevelCompletesOnceAndOnlyOnceTheFirstContainerWasAskedFor) {
    GameManager* game = StartPlaying();
    game->LevelComplete();
    EXPECT_EQ(trace.Count("LevelComplete"), 0) << "before the first container";

    ASSERT_TRUE(RunUntil("Containers.TriggerNext"));
    // The second call must add nothing, or the exact sequence below would hold the completion
    // entries twice.
    game->LevelComplete();
    game->LevelComplete();
    // The level size is 1 because a level here has one scene. Completing that single stage moves
    // the level index from 0 to 1.
    EXPECT_THAT(
        TraceFrom("LevelComplete"),
        ElementsAre("LevelComplete", "Progress.CompleteStage(1)", "ToggleScrolling(false)"));
    EXPECT_FALSE(game->IsGameStarted());
    EXPECT_EQ(Pages(), "Complete");
    EXPECT_EQ(Progress().GetCurrentLevel(), 1);
}

TEST_F(GameManagerTest, ResetGameResetsTheManagersThenReloadsTheNextLevelAndStartsAgain) {
    GameManager* game = PlayUntilTheFirstContainer();
    game->LevelComplete();
    trace.Clear();
    // TimeOf returns the first match, so the first level's times have to go as well as its trace.
    times.clear();

    game->ResetGame();
    ASSERT_TRUE(RunUntil("GameStarted"));
    // The items and containers are reset before the old scene unloads, and LevelLoaded waits until
    // the new scene is in.
    EXPECT_THAT(trace.calls, ElementsAre("Items.Reset", "Containers.Reset", "RestartedGame",
                                         "Scene.LevelA.Unloaded", "Scene.LevelB.Loaded",
                                         "LevelLoaded", "GameStarted"));
    EXPECT_DOUBLE_EQ(TimeOf("GameStarted") - TimeOf("LevelLoaded"), GameManager::START_DELAY);
    EXPECT_EQ(Pages(), "Game");
    EXPECT_FALSE(FTUEManager::Instance()->IsShowingFTUE()) << "level index 1 now";
}

TEST_F(GameManagerTest, APouringMiniGameOpensAndClosesBackToTheGamePage) {
    GameManager* game = PlayUntilTheFirstContainer();
    game->StartMinigame(*Pouring());
    ASSERT_TRUE(RunUntil("MiniGameStarted(POURING)"));
    EXPECT_EQ(trace.Count("Scene.Pouring.Loaded"), 1);
    MinigameProbe* minigame = engine::GameObject::Create("Minigame")
                                  ->AddComponent<MinigameProbe>(&trace, MinigameType::POURING);
    game->RegisterMinigame(*minigame);
    trace.Clear();

    game->MinigameComplete();
    ASSERT_TRUE(RunUntil("Scene.Pouring.Unloaded"));
    // The carousel and the highlight follow the scene's unloading, so one more frame lets them
    // reach the trace.
    Frames(1);
    // This runs at level index 0, so the carousel comes back after a mini-game even where the
    // tutorial held it away at the start.
    EXPECT_THAT(trace.calls, ElementsAre("MiniGameCompleted(POURING)", "Scene.Pouring.Unloaded",
                                         "ToggleScrolling(true)", "HighlightPourers"));
    EXPECT_EQ(Pages(), "Game");
}

TEST_F(GameManagerTest, AfterAMiniGameWithoutAnActiveContainerTheCarouselStaysAway) {
    Progress().OverrideLevel(1);
    GameManager* game = PlayUntilTheFirstContainer();
    // Changed after the first container, so it affects only the return from the mini-game.
    hasActiveContainer = false;
    game->StartMinigame(*Pouring());
    ASSERT_TRUE(RunUntil("MiniGameStarted(POURING)"));
    RegisterMinigame(*game, MinigameType::POURING);
    trace.Clear();
    game->MinigameComplete();
    ASSERT_TRUE(RunUntil("Scene.Pouring.Unloaded"));
    // One frame more than the test above gives the same signals to arrive, so their absence
    // counts.
    Frames(2);
    EXPECT_THAT(trace.calls, ElementsAre("MiniGameCompleted(POURING)", "Scene.Pouring.Unloaded"));
}

TEST_F(GameManagerTest, TheCleanUpEndsTheLevelWithoutACompletionSignalAndUnloadsBothScenes) {
    GameManager* game = PlayUntilTheFirstContainer();
    // The level is already complete when the clean-up opens, which is why finishing the mini-game
    // leads on to the next level.
    game->LevelComplete();
    game->BrushingLevelCompleteFlow();
    ASSERT_TRUE(RunUntil("MiniGameStarted(BRUSH)"));
    RegisterMinigame(*game, MinigameType::BRUSH);
    trace.Clear();

    game->MinigameComplete();
    // The trace was cleared, so this is the next level's signal, and both unloads must have
    // happened by then.
    ASSERT_TRUE(RunUntil("LevelLoaded"));
    EXPECT_EQ(trace.Count("MiniGameCompleted(BRUSH)"), 0);
    EXPECT_EQ(trace.Count("Scene.Brushing.Unloaded"), 1);
    EXPECT_EQ(trace.Count("Scene.LevelA.Unloaded"), 1);
    EXPECT_EQ(trace.Count("Scene.LevelB.Loaded"), 1);
    EXPECT_EQ(trace.calls.front(), "Items.Reset");
}

// One press of the next button: the level index, the answer of the container hook, and how many
// times the carousel must be shown.
struct NextButtonCase {
    int level;
    bool containerComesIn;
    int carouselShown;
};

class NextButtonTest : public GameManagerTest,
                       public testing::WithParamInterface<NextButtonCase> {};

TEST_P(NextButtonTest, ShowsTheCarouselOnlyForANewContainerOutsideTheTutorial) {
    Progress().OverrideLevel(GetParam().level);
    GameManager* game = PlayUntilTheFirstContainer();
    // Set after the first container came in, so a false answer meets only the press under test.
    containerComesIn = GetParam().containerComesIn;
    // Drops the container request and, at level index 1, the carousel entry from the start of
    // play, so the counts below belong to the press. No frame runs in between, so both effects
    // must happen inside the call.
    trace.Clear();
    game->NextButtonPressed();
    EXPECT_EQ(trace.Count("Containers.TriggerNext"), 1);
    EXPECT_EQ(trace.Count("ToggleScrolling(true)"), GetParam().carouselShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, NextButtonTest,
                         testing::Values(NextButtonCase{1, true, 1}, NextButtonCase{1, false, 0},
                                         NextButtonCase{0, true, 0}),
                         [](const testing::TestParamInfo<NextButtonCase>& info) {
                             // Test names must be unique and free of spaces; the first case
                             // becomes "Level1NewContainer".
                             return "Level" + std::to_string(info.param.level) +
                                    (info.param.containerComesIn ? "NewContainer" : "NoContainer");
                         });

TEST_F(GameManagerTest, WithoutTheTuningAssetTheGameStopsWithAContentError) {
    // Removed before the main scene starts, while the tuning has not been loaded by this test.
    std::filesystem::remove(folder / "Configs/ConfigParams.asset.json");
    // Capture begins before the start because the game manager initialises, and may report errors,
    // straight away.
    engine::ScopedLogCapture log;
    StartMainScene();
    Frames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Content error"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ConfigParams"));
    EXPECT_TRUE(GetEngine().IsQuitRequested());
    EXPECT_EQ(trace.Count("Scene.LevelA.Loaded"), 0);
    EXPECT_EQ(trace.Count("LevelLoaded"), 0);
}

TEST_F(GameManagerTest, WithoutTheGamePageTemplatePlayStillStarts) {
    std::filesystem::remove(folder / "Prefabs/Screens/GameScreen.prefab.json");
    engine::ScopedLogCapture log;
    StartMainScene();
    // A missing page is logged but does not hold up the flow, which still reaches its first
    // container.
    ASSERT_TRUE(RunUntil("Containers.TriggerNext"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Prefabs/Screens/GameScreen"));
    EXPECT_EQ(Pages(), "");
}

TEST_F(GameManagerTest, TheLevelSceneRegistersItsPositions) {
    GameManager* game = StartPlaying();
    EXPECT_EQ(game->GetLevelPositions(), nullptr);
    LevelPositions* positions =
        engine::GameObject::Create("Positions")->AddComponent<LevelPositions>();
    // The component registers itself with the game manager, which this test gives one frame to
    // happen.
    Frames(1);
    EXPECT_EQ(game->GetLevelPositions(), positions);
}

}  // namespace
