/*
 * Plays a mini-game inside the main scene's flow, from the button that loads it to the unloading
 * of its scene, and checks the recorded calls and the pages shown. The fixture first writes the
 * page, data, scene and button templates to the temp folder. OpenPouring then starts the main
 * scene, presses the load button and waits until the trace reports the start. Two tests go on to
 * end the mini-game, by the done button or by WinActions, and ask for the end twice to show that
 * it happens once.
 */
#include <gmock/gmock.h>

#include "core/facade/Umbrella.h"
#include "engine/object/Objects.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneSource.h"
#include "game/flow/GameFlowFixture.h"
#include "game/minigames/Minigame.h"
#include "game/minigames/MinigameButtons.h"
#include "game/minigames/MinigameContent.h"
#include "game/minigames/MinigamesTypes.h"

namespace {

using minigame_test::HapticsRecorder;
using QvCore::Services::HapticType;
using testing::ElementsAre;

// The main scene's game flow (GameFlowFixture) with a real mini-game at the root of the pouring
// scene, the pouring page with its done button, and a button that loads the pouring mini-game.
class MinigameFlowTest : public flow_test::GameFlowFixture {
protected:
    MinigameFlowTest() {
        // The JSON below names its components by type string, so these types have to be registered
        // before anything is loaded from it.
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        RegisterMinigamesTypes(types);
        types.Register<minigame_test::WakeProbe>();
        types.Register<flow_test::SceneProbe>();
        using minigame_test::WriteFile;
        WriteFile(folder / "Prefabs/Screens/PouringScreen.prefab.json",
                  minigame_test::PageJson("PouringPage", true));
        WriteFile(folder / "Configs/Minigames/Pouring.asset.json", minigame_test::kPouringData);
        WriteFile(folder / "Scenes/MinigameTests/Pouring.json",
                  R"({"objects": [{"name": "Pouring", "components": [{"type": "Tests.SceneProbe"},
                      {"type": "Game.SelectContainerMinigame",
                       "m_minigameData": "Configs/Minigames/Pouring"}]}]})");
        WriteFile(folder / "Prefabs/LoadPouring.prefab.json",
                  R"({"name": "LoadPouring", "components": [{"type": "Game.LoadMinigameButton",
                      "m_minigameData": "Configs/Minigames/Pouring"}]})");
        // The builder holds its own copy of the folder path and reads the scene file only when it
        // is run.
        engine::RegisterSceneBuilder("Pouring", [root = folder.Path()] {
            return std::move(engine::ReadSceneFile(root, "Scenes/MinigameTests/Pouring").Value());
        });
        haptics = engine::GameObject::Create("Haptics")->AddComponent<HapticsRecorder>();
        QvCore::Umbrella::InitialiseHapticsUmbrella(haptics);
    }

    // Plays until the first container came in, then loads the pouring mini-game by its button.
    void OpenPouring() {
        StartMainScene();
        ASSERT_TRUE(RunUntil("Containers.TriggerNext"));
        engine::Resources::Instantiate("Prefabs/LoadPouring")
            ->GetComponent<LoadMinigameButton>()
            ->LoadMinigame();
        ASSERT_TRUE(RunUntil("MiniGameStarted(POURING)"));
        Frames(1);
    }

    // Owned by its game object. The umbrella is given the same pointer, so the presses made by the
    // game are counted here.
    HapticsRecorder* haptics = nullptr;
};

TEST_F(MinigameFlowTest, TheLoadedMiniGameRegistersWithTheFlowWhichShowsItsPage) {
    OpenPouring();
    EXPECT_EQ(trace.Count("Scene.Pouring.Loaded"), 1);
    EXPECT_EQ(Pages(), "PouringPage");
    // This canvas belongs to a mini-game played without the flow, as the stand-alone tests show;
    // inside the flow it must not appear.
    EXPECT_EQ(engine::GameObject::Find(Minigame::TEST_CANVAS_NAME), nullptr);
    EXPECT_EQ(haptics->Count(HapticType::LIGHT), 1) << "the load button's press";
}

TEST_F(MinigameFlowTest, DonePressedTwiceEndsTheMiniGameOnce) {
    OpenPouring();
    // Drops the calls made while starting, so that the exact list below holds only what the ending
    // causes.
    trace.Clear();
    engine::Button* done = minigame_test::FindDoneButton();
    ASSERT_NE(done, nullptr);
    // Both clicks come before the next frame, so the second one arrives while the first ending is
    // still under way.
    done->OnClick().Invoke();
    done->OnClick().Invoke();
    ASSERT_TRUE(RunUntil("Scene.Pouring.Unloaded"));
    Frames(2);
    // The order counts as well as the content: completion, unloading, then scrolling and the
    // pourers. A second completion would add an entry and fail.
    EXPECT_THAT(trace.calls, ElementsAre("MiniGameCompleted(POURING)", "Scene.Pouring.Unloaded",
                                         "ToggleScrolling(true)", "HighlightPourers"));
    EXPECT_EQ(Pages(), "Game");
    // One press of the load button in OpenPouring and two of the done button: 1 + 2 = 3. The
    // second done press is felt although it ends nothing.
    EXPECT_EQ(haptics->Count(HapticType::LIGHT), 3);
}

TEST_F(MinigameFlowTest, WinActionsEndTheMiniGameThroughTheFlowOnce) {
    OpenPouring();
    Minigame* minigame = engine::FindObjectOfType<Minigame>();
    ASSERT_NE(minigame, nullptr);
    trace.Clear();
    // Called directly, without the button, so ending only once cannot depend on the button
    // ignoring a click.
    minigame->WinActions();
    minigame->WinActions();
    EXPECT_TRUE(minigame->IsCompleted());
    ASSERT_TRUE(RunUntil("Scene.Pouring.Unloaded"));
    Frames(1);
    EXPECT_EQ(trace.Count("MiniGameCompleted(POURING)"), 1);
    EXPECT_EQ(Pages(), "Game");
}

}  // namespace
