/*
 * Drives the game screen through a running main scene and checks which of its buttons are active
 * as containers are placed, picked up or emptied. The tests build a shelf first and then call
 * Play(), which starts the flow; after that they act through Click(), Place() or scripted presses.
 * Buttons are looked up by name under the current page, so the helpers need the game screen on
 * top. Shelf sizes are picked so that the next container either has room or fits nowhere, which
 * decides between the next and the done button.
 */
#include "game/gamescreen/GameScreen.h"

#include <gmock/gmock.h>

#include "engine/log/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/events/GameplayEvents.h"
#include "game/gamescreen/SimplePages.h"
#include "game/manager/ManagerScene.h"
#include "game/screens/ScreenManager.h"
#include "game/shop/ObjectCustomisationScreen.h"

namespace manager_test {
namespace {

using HapticType = QvCore::Services::HapticType;

// The main scene's flow over the game's own game screen template, with frames of 1/32 s: the
// first container comes in 1.5 s after the stage has loaded.
class GameScreenTest : public ManagerScene {
protected:
    GameScreenTest() : ManagerScene(1.0 / 32.0) {}

    // Starts the flow at `level` and plays until the first container is at the set
    // point.
    void Play(int level) {
        // Set before the prefab is created, so that the flow starts at this level. The value
        // counts from 0: level 0 is labelled "Level 1".
        record->level = level;
        engine::Resources::Instantiate("Prefabs/Main");
        // 96 frames of 1/32 s are 3 s, twice the 1.5 s the first container needs, which leaves
        // time for the stage to load and the container to arrive.
        Frames(2 * 32 + 32);
        ASSERT_TRUE(GameManager::Instance()->IsGameStarted());
        ASSERT_NE(containers->ActiveContainer(), nullptr);
    }

    GameScreen* Page() const {
        return dynamic_cast<GameScreen*>(
            QvUserInterface::ScreenManager::Instance()->GetCurrentScreen());
    }
    // Gives null for an unknown name, but uses Page() unchecked. Page() itself is null while
    // another kind of screen, such as the shop, is current.
    GameObject* Child(const char* name) const {
        engine::Transform* child = Page()->GetTransform()->Find(name);
        return child ? child->GetGameObject() : nullptr;
    }
    bool Shown(const char* button) const {
        const GameObject* object = Child(button);
        return object && object->IsActiveSelf();
    }
    // The result follows the order of the list here, so ElementsAre has to name the buttons in
    // this order. The shop button is not in the list and is checked through Shown().
    std::vector<std::string> ShownButtons() const {
        std::vector<std::string> shown;
        for (const char* button : {"UndoButton", "BrushButton", "DoneButton", "NextButton"}) {
            if (Shown(button)) {
                shown.emplace_back(button);
            }
        }
        return shown;
    }
    // Invokes the click listeners directly, without pointer input, and does not look whether the
    // button is shown; tests check that themselves where it matters.
    void Click(const char* button) {
        Child(button)->GetComponent<engine::Button>()->OnClick().Invoke();
    }
    CellWindow Window(Shelf& shelf, GridSpot spot, BlockSize size) const {
        return shelf.GetShelfAreas()[0]->Window(spot, size);
    }
    engine::Animator* NextButtonAnimator() const {
        return Child("NextButton")->GetComponent<engine::Animator>();
    }
};

using testing::ElementsAre;

TEST_F(GameScreenTest, TheButtonsFollowTheContainerInHandAndTheShelf) {
    // The area has 4 x 2 = 8 cells. The 3 x 2 container takes 6 and leaves the column at 3, where
    // two 1 x 1 containers fit: 6 + 1 + 1 = 8.
    Shelf* shelf = MakeShelf({{{-4.0f, 0.0f, 0.0f}, 4, 2}});
    Play(0);
    ASSERT_NE(Page(), nullptr);
    EXPECT_THAT(ShownButtons(), ElementsAre("UndoButton"));

    Place(*containers->ActiveContainer(), Window(*shelf, {0, 0}, {3, 2}));
    EXPECT_THAT(ShownButtons(), ElementsAre("BrushButton", "NextButton"))
        << "with the hand free the clean-up is offered too";

    Click("NextButton");
    ASSERT_NE(containers->ActiveContainer(), nullptr);
    EXPECT_EQ(containers->ActiveContainer()->Data()->containerName, "Small");
    EXPECT_THAT(ShownButtons(), ElementsAre("UndoButton"));

    Click("UndoButton");
    EXPECT_EQ(haptics->Count(HapticType::LIGHT), 1);
    EXPECT_THAT(ShownButtons(), ElementsAre("UndoButton")) << "the emptied container stays in hand";

    Place(*containers->ActiveContainer(), Window(*shelf, {3, 0}, {1, 1}));
    EXPECT_THAT(ShownButtons(), ElementsAre("BrushButton", "NextButton"));
    // Made by the test and not brought in by the flow. It stands on the small container and takes
    // the last free cell, so done replaces next.
    Place(*MakeContainer("Top", LoadKind("Small"), {0.0f, 0.0f, 30.0f}),
          Window(*shelf, {3, 1}, {1, 1}));
    EXPECT_THAT(ShownButtons(), ElementsAre("BrushButton", "DoneButton")) << "the shelf is full";
}

TEST_F(GameScreenTest, TheDoneButtonFinishesTheLevelOnce) {
    Shelf* shelf = MakeShelf({{{-4.0f, 0.0f, 0.0f}, 3, 2}});
    Play(0);
    Place(*containers->ActiveContainer(), Window(*shelf, {0, 0}, {3, 2}));
    ASSERT_THAT(ShownButtons(), ElementsAre("BrushButton", "DoneButton"));
    int completions = 0;
    // The callback holds a reference to the local count, so it has to be unsubscribed before the
    // test returns.
    const auto subscription =
        GameplayEvents::SubscribeLevelComplete([&completions] { ++completions; });

    engine::ScopedLogCapture missingLevelCompletePage;
    Click("DoneButton");
    EXPECT_EQ(haptics->Count(HapticType::LIGHT), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(GameManager::Instance()->IsGameStarted());
    GameplayEvents::UnsubscribeLevelComplete(subscription);
}

TEST_F(GameScreenTest, AContainerThatFitsNowhereAfterAPickUpShowsDoneAndStaysOutOfTheRating) {
    // Two rows of 2 cells: the pair takes the lower row and the small container stands on it, so 3
    // of 4 cells are taken and {1, 1} still offers room for a next container.
    Shelf* shelf = MakeShelf({{{-3.0f, 0.0f, 0.0f}, 2, 2}});
    Play(2);
    Container* pair = containers->ActiveContainer();
    Place(*pair, Window(*shelf, {0, 0}, {2, 1}));
    Click("NextButton");
    Container* small = containers->ActiveContainer();
    Place(*small, Window(*shelf, {0, 1}, {1, 1}));
    ASSERT_THAT(ShownButtons(), ElementsAre("BrushButton", "NextButton"));

    // Taking the pair out from under the small one lets it fall to the floor: the pair's row is
    // broken and the row above it has nothing to stand on.
    PressAt(pair->GetTransform()->GetPosition());
    Frames(1);
    ASSERT_EQ(containers->ActiveContainer(), pair);
    ASSERT_EQ(shelf->GetShelfAreas()[0]->Cell({0, 0})->ObjectInCell(), small);
    ASSERT_FALSE(shelf->CanFitContainerOnShelf(*pair->Data()));
    // Undo shows because a container is in hand, and done joins it because that container fits
    // nowhere. With room left, undo would stand alone.
    EXPECT_THAT(ShownButtons(), ElementsAre("UndoButton", "DoneButton"));
    EXPECT_THAT(containers->ContainersUsed(), ElementsAre(small));

    engine::ScopedLogCapture missingLevelCompletePage;
    Click("DoneButton");
    EXPECT_FALSE(GameManager::Instance()->IsGameStarted()) << "the level could be finished";
}

TEST_F(GameScreenTest, TheNextButtonPulsesAfterThreeSecondsWithoutAFingerDown) {
    Shelf* shelf = MakeShelf({{{-4.0f, 0.0f, 0.0f}, 4, 2}});
    Play(0);
    Place(*containers->ActiveContainer(), Window(*shelf, {0, 0}, {3, 2}));
    ASSERT_TRUE(Shown("NextButton"));

    // 95 / 32 = 2.97 s, one frame short of the limit.
    Frames(95);
    EXPECT_FALSE(Page()->IsPulsingNextButton());
    Frames(1);
    EXPECT_TRUE(Page()->IsPulsingNextButton()) << "3 s = 96 frames";
    Frames(1);
    EXPECT_TRUE(NextButtonAnimator()->GetCurrentStateInfo(0).IsName("NextButtonPulse"));

    // A finger away from the page's buttons and the containers.
    const engine::Vector2 finger{100.0f, 400.0f};
    script->Press(NextFrame(), 0, finger);
    Frames(1);
    EXPECT_FALSE(Page()->IsPulsingNextButton());
    EXPECT_EQ(Page()->NextButtonTimer(), 0.0f);
    Frames(1);
    EXPECT_TRUE(NextButtonAnimator()->GetCurrentStateInfo(0).IsName("Base"));
    // More than the 96 frames that start a pulse, so a count that ran on under a held finger would
    // show here.
    Frames(100);
    EXPECT_FALSE(Page()->IsPulsingNextButton()) << "a finger held keeps the count at 0";
    script->Release(NextFrame(), 0, finger);
    Frames(95);  // the frame of the release counts: no finger is down in it
    EXPECT_FALSE(Page()->IsPulsingNextButton());
    Frames(1);
    EXPECT_TRUE(Page()->IsPulsingNextButton());
}

TEST_F(GameScreenTest, TheShopButtonShowsWithNoContainerInHandAndItsPageComesBack) {
    Shelf* shelf = MakeShelf({{{-4.0f, 0.0f, 0.0f}, 4, 2}});
    Play(0);
    EXPECT_FALSE(Shown("ShopButton"));
    Place(*containers->ActiveContainer(), Window(*shelf, {0, 0}, {3, 2}));
    EXPECT_TRUE(Shown("ShopButton"));

    // While the shop is current Page() gives null, so the test asks the screen manager itself. The
    // stack then holds the game screen with the shop above it.
    QvUserInterface::ScreenManager* screens = QvUserInterface::ScreenManager::Instance();
    Click("ShopButton");
    Frames(1);
    auto* shop = dynamic_cast<ObjectCustomisationScreen*>(screens->GetCurrentScreen());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(screens->GetScreenStackCount(), 2);
    shop->OnBackPressed();
    Frames(1);
    EXPECT_EQ(screens->GetScreenStackCount(), 1);
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(Page()->GetGameObject()->IsActiveInHierarchy());
    EXPECT_TRUE(Shown("ShopButton"));
}

TEST_F(GameScreenTest, TheLevelLabelsShowTheLevelNumber) {
    MakeShelf({{{-4.0f, 0.0f, 0.0f}, 4, 2}});
    Play(0);
    EXPECT_EQ(Child("LevelText")->GetComponent<engine::Text>()->GetText(), "Level 1");

    // Put under the canvas directly and not through the screen manager, so its label is found from
    // its own transform and not with Child(). The level changes after the screen is created, and a
    // frame later the label has to show 4 + 1 = 5.
    GameObject* start = engine::Resources::Instantiate(
        "Prefabs/Screens/StartScreen",
        QvUserInterface::ScreenManager::Instance()->GetCanvas()->GetTransform());
    record->level = 4;
    Frames(1);
    EXPECT_EQ(start->GetTransform()
                  ->Find("LevelText")
                  ->GetGameObject()
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "Level 5");
}

}  // namespace
}  // namespace manager_test
