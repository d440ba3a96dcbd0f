/*
 * Plays a container drag through scripted pointer input: hold to pick up, move over the shelf,
 * release to place or cancel. The fixture puts a one-cell container at the set point beside a
 * small shelf and makes it the manager's active container. Each test then steers the pointer and
 * reads the result from the container, the shelf, the camera manager and the fake manager's
 * records. Further tests cover what refuses a drag or a pick-up: interface controls, a full shelf,
 * another active container, the tutorial, mini-games and the end of the level.
 */
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/containers/ContainerScene.h"

namespace container_test {
namespace {

using HapticType = QvCore::Services::HapticType;

constexpr Vector3 kSetPoint{6.0f, 0.0f, -4.0f};

// A 3 x 2 shelf of 1 x 1 windows on the left, a container waiting at the set point on the right.
class ContainerDragTest : public ContainerScene {
protected:
    explicit ContainerDragTest(double frameSeconds = 0.02) : ContainerScene(frameSeconds) {
        shelf = MakeShelf({{{-6.0f, 0.0f, 0.0f}, 3, 2}});
        GameObject* setPoint = GameObject::Create("SetPoint");
        setPoint->GetTransform()->SetPosition(kSetPoint);
        manager->setPoint = setPoint->GetTransform();
        box = MakeContainer("Box", Kind(1, 1), kSetPoint);
        // Set by hand because MakeContainer does not tell the manager about the new container.
        manager->active = box;
    }

    // Presses the container and holds it until the drag starts.
    void StartDrag(Container& container) {
        // The press runs one frame itself, so with the 10 below the hold lasts 11 x 0.02 = 0.22 s,
        // just past the selection time that ContainerHoldTest brackets. A failed ASSERT here
        // leaves this helper but not the calling test.
        PressAt(container.GetTransform()->GetPosition());
        Frames(10);
        ASSERT_TRUE(container.IsDragging());
    }

    ShelfArea& Area() { return *shelf->GetShelfAreas()[0]; }
    ShelfCell* CellAt(int column, int row) { return Area().Cell({column, row}); }
    // A point on the ray surface over cell [column, row].
    Vector3 OverCell(int column, int row) {
        // The ray surface is centred at z = 1, so the target is moved back to that depth. Aiming
        // at the cell itself would drift with perspective: from the camera at z = -20, a ray
        // through x = -6 at z = 0 reaches x = -6.3 at z = 1.
        return CellAt(column, row)->GetTransform()->GetPosition() + Vector3{0.0f, 0.0f, 1.0f};
    }

    Shelf* shelf = nullptr;
    Container* box = nullptr;
};

// Frames of 1/32 s, so that held times add up exactly.
class ContainerHoldTest : public ContainerDragTest {
protected:
    ContainerHoldTest() : ContainerDragTest(1.0 / 32.0) {}
};

TEST_F(ContainerHoldTest, APressStartsTheDragOnlyOnceHeldForTheSelectionTime) {
    PressAt(kSetPoint);
    // PressAt has already run one frame, which makes six. Together with the seventh frame below,
    // this places the selection time above 0.1875 s and at or below 0.21875 s.
    Frames(5);  // held 6 / 32 = 0.1875 s
    EXPECT_FALSE(box->IsDragging());
    Release();

    PressAt(kSetPoint);
    Frames(5);
    EXPECT_FALSE(box->IsDragging()) << "the second press counts from 0 again";
    Frames(1);  // 7 / 32 = 0.21875 s
    EXPECT_TRUE(box->IsDragging());
    EXPECT_EQ(shelf->GetPositioningContainer(), box);
    EXPECT_NE(shelf->GetCurrentShadow(), nullptr);
}

TEST_F(ContainerDragTest, APressThatSelectsAnInterfaceControlNeverPicksTheContainerUp) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* control = GameObject::Create("Button", canvas->GetTransform());
    auto* image = control->AddComponent<engine::Image>();
    // Large enough to cover the container on screen, so the press lands on both and the control
    // has to win.
    image->GetRectTransform().SetSizeDelta({300.0f, 300.0f});
    // Screen points count from a corner while the anchored position counts from the middle of the
    // canvas, so half the screen (640, 360) is taken off.
    image->GetRectTransform().SetAnchoredPosition(
        ScreenPoint(kSetPoint) - Vector2{kScreenWidth / 2.0f, kScreenHeight / 2.0f});
    control->AddComponent<engine::Button>();
    Frames(1);

    PressAt(kSetPoint);
    // Proves that the press reached the control; the missing drag below then has that as its
    // cause.
    ASSERT_EQ(engine::EventSystem::Current()->GetCurrentSelectedGameObject(), control);
    Frames(30);
    EXPECT_FALSE(box->IsDragging());
    EXPECT_EQ(shelf->GetPositioningContainer(), nullptr);
}

TEST_F(ContainerDragTest, TheDragFollowsThePointerWithinTheBoundsAndTheShadowFollowsTheShelfPoint) {
    // One negative number limits both sides: the container stops at x = 3 on the right and x = -3
    // on the left.
    manager->clampX = -3.0f;
    StartDrag(*box);
    // All three targets in this test lie beyond the drag bounds but still on the ray surface,
    // which spans x from -20 to 20 and y from -8 to 16.
    MoveTo({18.0f, 2.0f, 1.0f});
    // 2.4 s gives the smoothed motion time to settle, so the position can be compared with the
    // bound itself.
    Frames(120);
    Vector3 position = box->GetTransform()->GetPosition();
    EXPECT_NEAR(position.x, 3.0f, 1e-3f);
    EXPECT_GE(position.y, 0.0f);
    EXPECT_EQ(shelf->GetSelectedCells(), Area().Window({2, 0}, {1, 1}))
        << "the window nearest the pointer's point";
    EXPECT_EQ(shelf->GetCurrentShadow()->GetTransform()->GetPosition(),
              CellAt(2, 0)->GetTransform()->GetPosition());

    MoveTo({-18.0f, 15.0f, 1.0f});
    Frames(120);
    position = box->GetTransform()->GetPosition();
    EXPECT_NEAR(position.x, -3.0f, 1e-3f);
    EXPECT_NEAR(position.y, Container::MAX_SHELF_HEIGHT, 1e-3f);
    EXPECT_EQ(shelf->GetSelectedCells(), Area().Window({0, 0}, {1, 1}));

    MoveTo({0.0f, -7.0f, 1.0f});
    Frames(120);
    EXPECT_NEAR(box->GetTransform()->GetPosition().y, 0.0f, 1e-3f);
}

TEST_F(ContainerDragTest, ReleasingOverAWindowPlacesTheContainerThere) {
    StartDrag(*box);
    EXPECT_TRUE(Showing(Cameras::CONTAINER_PLACEMENT));
    MoveTo(OverCell(1, 0));
    Frames(3);
    // Copied before the release because the shelf lets go of its own reference there. An engine
    // Ref turns false once its object is destroyed, which the last check relies on.
    const engine::Ref<GameObject> shadow = shelf->GetCurrentShadow();
    ASSERT_TRUE(shadow);
    Release();

    EXPECT_FALSE(box->IsDragging());
    EXPECT_TRUE(box->IsOnShelf());
    EXPECT_EQ(CellAt(1, 0)->ObjectInCell(), box);
    EXPECT_EQ(box->GetTransform()->GetPosition(), CellAt(1, 0)->GetTransform()->GetPosition());
    EXPECT_EQ(manager->PlacementsOf(*box), 1);
    EXPECT_EQ(shelf->GetPositioningContainer(), nullptr);
    EXPECT_TRUE(Showing(Cameras::GAMEPLAY));
    EXPECT_EQ(shelf->GetCurrentShadow(), nullptr);
    Frames(1);
    EXPECT_FALSE(shadow) << "the shadow is destroyed";
}

TEST_F(ContainerDragTest, ReleasingWithoutEverCrossingTheShelfSurfaceReturnsToTheSetPoint) {
    // With the surface switched off, no pointer ray can hit it, so the drag never obtains a shelf
    // point.
    GameObject::Find("Shelf/RaySurface")->SetActive(false);
    StartDrag(*box);
    EXPECT_EQ(box->GetCurrentShelf(), shelf) << "the press missed: the manager's shelf is used";
    EXPECT_EQ(shelf->GetPositioningContainer(), box);
    MoveTo({-4.0f, 2.0f, -4.0f});
    Frames(5);
    // Moved by hand to a place that is not the set point; otherwise the position check below could
    // pass without any return.
    box->GetTransform()->SetPosition({-1.0f, 3.0f, -4.0f});  // wherever the drag left it
    Release();

    EXPECT_FALSE(box->IsOnShelf());
    EXPECT_EQ(manager->PlacementsOf(*box), 0);
    EXPECT_EQ(shelf->GetPositioningContainer(), nullptr);
    EXPECT_EQ(shelf->GetCurrentShadow(), nullptr);
    EXPECT_EQ(box->GetTransform()->GetPosition(), kSetPoint);
    EXPECT_FALSE(Area().Holds(*box));
    EXPECT_TRUE(Showing(Cameras::GAMEPLAY));
}

TEST_F(ContainerDragTest, WithNoFreeWindowTheErrorRepeatsAndTheReleaseCancels) {
    for (int column = 0; column < 3; ++column) {
        Container* filler = MakeContainer("Filler", Kind(1, 2), {0.0f, 0.0f, 10.0f});
        // Each filler is one cell wide and two high, so it takes a full column, and three of them
        // occupy all six cells.
        Place(*filler, Area().Window({column, 0}, {1, 2}));
    }
    manager->active = box;
    engine::ScopedLogCapture log;
    StartDrag(*box);
    MoveTo(OverCell(1, 1));
    Frames(4);
    // The error comes again on each frame of the drag, so the four frames just run give at least
    // four entries.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 4u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, Shelf::NO_FIT_ERROR));
    EXPECT_TRUE(shelf->GetSelectedCells().IsEmpty());
    Release();
    EXPECT_FALSE(box->IsOnShelf());
    EXPECT_EQ(box->GetTransform()->GetPosition(), kSetPoint);
}

TEST_F(ContainerDragTest, APressOnAPlacedContainerBringsItBackAndANewHoldIsNeededToDragIt) {
    StartDrag(*box);
    MoveTo(OverCell(0, 0));
    Frames(2);
    Release();
    ASSERT_TRUE(box->IsOnShelf());
    // The first drag may already have played light haptics, so the pick-up is measured as a
    // difference from here.
    const long lightBefore = haptics->Count(HapticType::LIGHT);

    PressAt(box->GetTransform()->GetPosition());
    EXPECT_FALSE(box->IsOnShelf());
    EXPECT_EQ(manager->active.Get(), box);
    EXPECT_EQ(box->GetTransform()->GetPosition(), kSetPoint);
    EXPECT_EQ(CellAt(0, 0)->ObjectInCell(), nullptr);
    EXPECT_TRUE(box->GetPreviousCells().IsEmpty());
    EXPECT_EQ(haptics->Count(HapticType::LIGHT), lightBefore + 1);
    // 0.4 s is well past the selection time, yet the same press is still down. A release and a
    // fresh press must come before the next drag.
    Frames(20);
    EXPECT_FALSE(box->IsDragging()) << "the press that picked it up does not drag";
    Release();
    StartDrag(*box);
}

// One reason for leaving a placed container on the shelf. Each case below sets a single flag, so
// each reason is tested alone.
struct PickUpRefusal {
    const char* name;
    bool otherContainerActive;
    bool tutorialShowing;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures, which
// requires it to stay in the same namespace as the struct.
void PrintTo(const PickUpRefusal& refusal, std::ostream* os) {
    *os << refusal.name;
}

class PickUpRefusalTest : public ContainerDragTest,
                          public testing::WithParamInterface<PickUpRefusal> {};

TEST_P(PickUpRefusalTest, APlacedContainerStaysWhileAnotherIsActiveOrTheTutorialShows) {
    Place(*box, Area().Window({0, 0}, {1, 1}));
    if (GetParam().otherContainerActive) {
        // Stands at z = 10, behind the shelf as the camera sees it, so it does not catch the press
        // meant for the placed box.
        manager->active = MakeContainer("Other", Kind(1, 1), {0.0f, 0.0f, 10.0f});
    }
    tutorial->showing = GetParam().tutorialShowing;
    // Clicking is allowed on purpose: the tutorial being on screen must be enough to refuse the
    // pick-up.
    tutorial->canClick = true;
    PressAt(box->GetTransform()->GetPosition());
    Frames(2);
    EXPECT_TRUE(box->IsOnShelf());
    EXPECT_EQ(CellAt(0, 0)->ObjectInCell(), box);
    EXPECT_TRUE(manager->backToActive.empty());
}

// The generator's result becomes part of the test name, so case names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Refusals, PickUpRefusalTest,
                         testing::Values(PickUpRefusal{"AnotherContainerIsActive", true, false},
                                         PickUpRefusal{"TheTutorialShows", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContainerDragTest, TheTutorialBlocksPressesUntilItAllowsClickingTheContainer) {
    tutorial->showing = true;
    PressAt(kSetPoint);
    Frames(20);
    EXPECT_FALSE(box->IsDragging());
    Release();

    tutorial->canClick = true;
    // The tutorial starts the placement before the player's drag does, so the shelf is already
    // positioning this box when StartDrag begins.
    shelf->StartPositioningItemFTUE(*box);
    StartDrag(*box);
    EXPECT_EQ(shelf->GetPositioningContainer(), box) << "the tutorial's placement goes on";
}

TEST_F(ContainerDragTest, MiniGamesAndTheLevelEndStopDragging) {
    GameplayEvents::MiniGameStarted().Raise(MinigameType::SELECT_CONTAINER);
    EXPECT_FALSE(box->CanDragContainer());
    // A mini-game other than pouring blocks dragging but does not count as having entered pouring.
    EXPECT_FALSE(box->HasEnteredPouring());
    PressAt(kSetPoint);
    Frames(20);
    EXPECT_FALSE(box->IsDragging());
    Release();

    GameplayEvents::MiniGameCompleted().Raise(MinigameType::SELECT_CONTAINER);
    EXPECT_TRUE(box->CanDragContainer());
    GameplayEvents::SendLevelCompleteEvent();
    EXPECT_FALSE(box->CanDragContainer());
}

TEST_F(ContainerDragTest, AfterPouringTheActiveContainerGetsItsLidBackAndWaitsASecond) {
    GameplayEvents::MiniGameStarted().Raise(MinigameType::POURING);
    EXPECT_TRUE(box->HasEnteredPouring());
    GameObject* rest = GameObject::Create("LidCounter");
    rest->GetTransform()->SetPosition({-8.0f, 0.0f, -6.0f});
    const Vector3 lidPlace = box->GetLid()->GetTransform()->GetLocalPosition();
    box->TakeOffLid(*rest->GetTransform());
    // 0.8 s outlasts the 0.6 s flight, so the lid is resting on its counter when pouring ends.
    Frames(40);

    GameplayEvents::MiniGameCompleted().Raise(MinigameType::POURING);
    EXPECT_TRUE(box->CanDragContainer());
    EXPECT_FALSE(box->CanSelect());
    // The two waits bracket the one-second pause: still blocked after 0.9 s, selectable after 1.1
    // s. The lid must be home by the first check.
    Frames(45);  // 0.9 s
    EXPECT_FALSE(box->CanSelect());
    EXPECT_EQ(box->GetLid()->GetTransform()->GetLocalPosition(), lidPlace);
    Frames(10);
    EXPECT_TRUE(box->CanSelect());
}

}  // namespace
}  // namespace container_test
