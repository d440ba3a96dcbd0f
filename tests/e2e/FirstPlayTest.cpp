/*
 * Boots the headless game into the level at index 1 and checks the state in which play begins: the
 * loaded scenario and scene, the game screen with its label and buttons, and the first container
 * sliding to its place. The steps build on each other, since the manager, the page and the
 * container are read only after play is known to have started.
 */
#include <gtest/gtest.h>

#include "HeadlessGame.h"

#include "engine/math/VectorMath.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/gamescreen/GameScreen.h"
#include "game/levels/LevelManager.h"
#include "game/manager/ContainerManager.h"
#include "game/screens/ScreenManager.h"

namespace {

using e2e::kFrameSeconds;

// The program booted as app/main.cpp boots it, headless on a stepped clock, with its data in a
// fresh folder and the progress record moved on to the second level (index 1) as soon as the
// start-up has made it, through the splash into the main scene.
class FirstPlayTest : public e2e::HeadlessGame {
protected:
    // Runs frames until `done` holds, for at most `seconds`; whether it came to hold.
    template <class Condition>
    bool RunUntil(Condition done, double seconds) {
        // The time limit becomes a whole number of frames, rounded down; frames of 0.02 s, for
        // example, would turn 5 s into 250. The condition is asked before each frame, so one that
        // already holds costs no frame.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrameSeconds); ++frame) {
            if (done()) {
                return true;
            }
            GetEngine().RunFrame();
        }
        // Asked once more, so that the effect of the very last frame still counts.
        return done();
    }

    // A missing child reads as not shown. Only the button's own active flag is looked at, so the
    // page's activity has to be checked separately, as the test does.
    static bool Shown(const GameScreen& page, const char* button) {
        const engine::Transform* child = page.GetTransform()->Find(button);
        return child && child->GetGameObject()->IsActiveSelf();
    }
};

TEST_F(FirstPlayTest, PlayStartsOnTheSecondLevelWithTheGameScreenAndTheFirstContainer) {
    ASSERT_TRUE(m_session.BootThroughSplash(10.0, 1));

    ASSERT_TRUE(RunUntil(
        [] { return GameManager::Exist() && GameManager::Instance()->IsGameStarted(); }, 5.0))
        << "play starts after the start delay and the container delay";
    // The key counts levels from zero while the scene name and the label count from one: index 1
    // is "l1s0", "Level02" and "Level 2".
    EXPECT_EQ(LevelManager::Instance()->LoadedScenarioKey(), "l1s0");
    EXPECT_NE(engine::SceneManager::GetSceneByName("Level02"), nullptr);

    auto* page =
        dynamic_cast<GameScreen*>(QvUserInterface::ScreenManager::Instance()->GetCurrentScreen());
    ASSERT_NE(page, nullptr) << "the game screen is on top";
    EXPECT_TRUE(page->GetGameObject()->IsActiveInHierarchy());
    EXPECT_EQ(QvUserInterface::ScreenManager::Instance()->GetScreenStackCount(), 1);
    const auto* label =
        page->GetTransform()->Find("LevelText")->GetGameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(label->GetText(), "Level 2");

    ContainerManager* containers = ContainerManager::Instance();
    ASSERT_NE(containers->CurrentShelf(), nullptr) << "the level's shelf registered itself";
    const Container* first = containers->ActiveContainer();
    ASSERT_NE(first, nullptr) << "the first container was brought in";
    const auto* wanted =
        LevelManager::Instance()->ContainerOrder().front().Container<ContainerData>();
    EXPECT_EQ(first->Data(), wanted) << "the level's first entry fits the empty shelf";
    // Already 1 with the first container in hand: the index has moved past the entry that was
    // brought in.
    EXPECT_EQ(containers->CurrentContainerIndex(), 1);
    EXPECT_TRUE(Shown(*page, "UndoButton"));
    EXPECT_FALSE(Shown(*page, "NextButton"));
    EXPECT_FALSE(Shown(*page, "DoneButton"));
    EXPECT_FALSE(Shown(*page, "BrushButton"));

    // The container is brought in away from this point and moves there over several frames, so its
    // distance is polled and not read once.
    const engine::Vector3 setPoint = containers->ContainerSetTransform()->GetPosition();
    ASSERT_TRUE(RunUntil(
        [&] { return engine::Distance(first->GetTransform()->GetPosition(), setPoint) < 1e-3f; },
        1.0))
        << "the container slid in to the level's set point";
}

}  // namespace
