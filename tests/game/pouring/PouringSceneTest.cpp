/*
 * Loads the pouring scene without the main scene and checks that it brings up its own canvas and
 * page, then ends on the stage complete page when the done button is clicked, without a game
 * manager being created on the way.
 */
#include <gmock/gmock.h>

#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/ui/Button.h"
#include "game/gamescreen/SimplePages.h"
#include "game/minigames/Minigame.h"
#include "game/pouring/PouringLevel.h"
#include "game/pouring/PouringMinigame.h"
#include "game/screens/ScreenManager.h"

namespace {

// The shipped pouring scene played on its own, without the main scene.
class PouringSceneTest : public pouring_test::PouringLevel {};

TEST_F(PouringSceneTest, OnItsOwnItShowsThePouringPageOnItsOwnCanvasAndEndsOnStageComplete) {
    engine::ScopedLogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene("Pouring"));
    Frames(1);
    Frames(1);
    ASSERT_NE(engine::FindObjectOfType<PouringMinigame>(), nullptr);
    EXPECT_FALSE(GameManager::Exist());
    EXPECT_NE(engine::GameObject::Find(Minigame::TEST_CANVAS_NAME), nullptr);
    // Held by reference, so the later size check sees the page that the done button adds.
    const auto& stack = QvUserInterface::ScreenManager::Instance()->GetScreenStack();
    // A size of 1 shows that the page replaced the start page; the stage complete page is stacked
    // on top instead.
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_NE(dynamic_cast<PouringScreen*>(stack.back().Get()), nullptr)
        << "the pouring page took the start page's place";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no active item kind"));

    engine::GameObject::Find("PouringScreen/DoneButton")
        ->GetComponent<engine::Button>()
        ->OnClick()
        .Invoke();
    Frames(1);
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_NE(dynamic_cast<StageCompleteScreen*>(stack.back().Get()), nullptr);
    EXPECT_FALSE(GameManager::Exist()) << "the done button made no game flow";
}

}  // namespace
