/*
 * Tests the two idle timers of the brushing page: the one that brings the tutorial hint back and
 * the one that sets the done button pulsing. Each test opens the shipped page with the tutorial on
 * or off, then presses, holds or releases the scripted finger and checks just before and just
 * after a time limit. The timers treat a held finger differently: the hint waits for its release,
 * while the button counts on from the press.
 */
#include <gtest/gtest.h>

#include "services/localisation/LocalisationTypes.h"

#include "engine/ui/Animator.h"
#include "game/brushing/BrushingScene.h"
#include "game/brushing/BrushingScreen.h"
#include "game/minigames/MinigamesTypes.h"
#include "game/tutorial/FTUEManager.h"

namespace {

using brushing_test::GameObject;

// The shipped brushing page on its own; the tutorial shows when the fixture's FTUEManager has
// read the first level.
class BrushingScreenTest : public brushing_test::BrushingScene {
protected:
    // The prefab's component types have to be registered before Open instantiates it; the base
    // scene adds the level and brushing types.
    BrushingScreenTest() {
        RegisterMinigamesTypes(engine::TypeRegistry::Global());
        QvLocalisation::Localisation::RegisterLocalisationTypes(engine::TypeRegistry::Global());
    }

    // Config runs before the page is made, so the page finds the tutorial showing from its first
    // frame. The hint and tick pointers are null until this has been called.
    BrushingScreen* Open(bool tutorial) {
        if (tutorial) {
            FTUEManager::Instance()->Config();
        }
        GameObject* page = engine::Resources::Instantiate("Prefabs/Screens/BrushingScreen");
        EXPECT_NE(page, nullptr);
        hint = GameObject::Find("BrushingScreen/Hint");
        tick = GameObject::Find("BrushingScreen/DoneButton")->GetComponent<AnimatorHelper>();
        Frames(1);
        return page->GetComponent<BrushingScreen>();
    }
    // Reads the state the animator is in, whereas IsTickAnimated is the page's own answer; the
    // pulse test compares both.
    bool Pulsing() const {
        return tick->GetCurrentStateName(0) == BrushingScreen::ANIM_BUTTONPULSE;
    }

    GameObject* hint = nullptr;
    AnimatorHelper* tick = nullptr;
};

TEST_F(BrushingScreenTest, WhileTheTutorialShowsTheHintComesBackAfterThreeSecondsWithoutAFinger) {
    Open(true);
    ASSERT_TRUE(FTUEManager::Instance()->IsShowingFTUE());
    EXPECT_TRUE(hint->IsActiveSelf()) << "shown from the start";
    Press();
    EXPECT_FALSE(hint->IsActiveSelf()) << "hidden while a finger is down";
    // Held for longer than the whole waiting time, to show that time with the finger down does not
    // count.
    RunSeconds(BrushingScreen::FTUE_TIME + 1.0);
    EXPECT_FALSE(hint->IsActiveSelf());
    Release();
    // The checks lie 0.2 s before the limit and, after 0.3 s more, 0.1 s past it, both counted
    // from the release.
    RunSeconds(BrushingScreen::FTUE_TIME - 0.2);
    EXPECT_FALSE(hint->IsActiveSelf());
    RunSeconds(0.3);
    EXPECT_TRUE(hint->IsActiveSelf());
}

TEST_F(BrushingScreenTest, OutsideTheTutorialTheHintStaysAway) {
    Open(false);
    EXPECT_FALSE(hint->IsActiveSelf());
    RunSeconds(BrushingScreen::FTUE_TIME + 1.0);
    EXPECT_FALSE(hint->IsActiveSelf());
}

TEST_F(BrushingScreenTest, TheTickButtonPulsesAfterFiveSecondsWithoutAPressAndAPressStartsAgain) {
    BrushingScreen* page = Open(false);
    RunSeconds(BrushingScreen::TICK_BUTTON_TIME - 0.2);
    EXPECT_FALSE(page->IsTickAnimated());
    RunSeconds(0.3);
    EXPECT_TRUE(page->IsTickAnimated());
    // The animator gets two frames to move into the pulsing state.
    Frames(2);
    EXPECT_TRUE(Pulsing());

    Press();
    Frames(1);
    EXPECT_FALSE(page->IsTickAnimated());
    EXPECT_FALSE(Pulsing());
    // The press and the frame after it already took 0.04 s, so this check falls about 0.26 s
    // before the limit and the next about 0.14 s past it. The finger stays down throughout.
    RunSeconds(BrushingScreen::TICK_BUTTON_TIME - 0.3);
    EXPECT_FALSE(page->IsTickAnimated()) << "holding the finger is no new press: the count runs";
    RunSeconds(0.4);
    EXPECT_TRUE(page->IsTickAnimated());
}

}  // namespace
