/*
 * Drives the overlay controller through the first level's guided steps and checks which markers,
 * texts and time scale result. The steps run container in, tap, pouring mini-game, placement; the
 * tests create the overlay at different points of that sequence, since a page's overlay may start
 * after the events it depends on. Events come from the helpers of TutorialScene, and the box's
 * pouring state from boxPouring, which the controller reads through a callback. Time is counted in
 * frames of 0.02 s, so several frame counts are chosen to fall just before or just after a
 * deadline.
 */
#include <gmock/gmock.h>

#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "game/shelf/ShelfCell.h"
#include "game/tutorial/TutorialScene.h"

namespace tutorial_test {
namespace {

constexpr int kFramesPerSecond = 50;  // the scene's frames are 0.02 s
// 25 frames of 0.02 s make 0.5 s; this has to change together with kFillSeconds.
constexpr int kFillFrames = 25;       // TutorialScene::kFillSeconds

class TutorialOverlayTest : public TutorialScene {
protected:
    // Where the hand and the fits-here marker point for a Wide (3 x 2) container on the empty
    // shelf: the middle of columns 0-2, rows 0-1, half a row up.
    Vector2 FirstWidePlace() const {
        // Averaging two opposite corner cells gives the block's centre. The shelf exists only
        // after StartLevel, so call that first.
        const ShelfArea& area = *shelf->GetShelfAreas()[0];
        const Vector3 first = area.Cell({0, 0})->GetTransform()->GetPosition();
        const Vector3 last = area.Cell({2, 1})->GetTransform()->GetPosition();
        return OverlayPoint((first + last) * 0.5f + Vector3{0.0f, 1.453179f, 0.0f});
    }

    // Level 0 up to the end of the first pouring mini-game: the container came in, the tap
    // showed the carousel, the pouring mini-game ran and ended. Then the game page's overlay
    // starts.
    FTUEUIController* ReturnFromFirstPouring() {
        // The overlay is made after the mini-game has ended and hears none of these events, so it
        // has to learn from state kept elsewhere that pouring is over.
        StartLevel(0);
        BringIn();
        Tap();
        Pour();
        EndPouring();
        FTUEUIController* overlay = MakeOverlay();
        Frames(1);
        return overlay;
    }

    // Level 0 in the first pouring mini-game, its page's overlay started, the container full.
    FTUEUIController* PourIntoFullContainer() {
        StartLevel(0);
        Container* active = BringIn();
        Tap();
        Pour();
        FTUEUIController* overlay = MakeOverlay();
        Frames(1);
        Fill(*active);
        return overlay;
    }

    // The tolerance is half an overlay unit in straight distance: being 0.3 off on both axes
    // passes (0.42), 0.4 off on both fails (0.57).
    static void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
        EXPECT_LT(engine::Distance(actual, expected), 0.5f)
            << what << ": (" << actual.x << ", " << actual.y << ") instead of (" << expected.x
            << ", " << expected.y << ")";
    }
};

TEST_F(TutorialOverlayTest, OtherLevelsShowNoOverlayAndLeaveTheShelfAlone) {
    StartLevel(1);
    FTUEUIController* overlay = MakeOverlay();
    Frames(1);
    EXPECT_FALSE(overlay->GetGameObject()->IsActiveSelf());

    BringIn();
    Tap();
    Pour();
    EndPouring();
    Frames(2 * kFramesPerSecond);
    EXPECT_EQ(shelf->GetPositioningContainer(), nullptr);
    // Shown looks at the element's own active flag, so an element switched on under the hidden
    // root would still be caught.
    for (const auto& element : {overlay->m_handTransform, overlay->m_fitsHereTransform}) {
        EXPECT_FALSE(Shown(element));
    }
}

TEST_F(TutorialOverlayTest, AContainerComingInMarksItsFirstPlaceUntilThePourerIsLit) {
    StartLevel(0);
    FTUEUIController* overlay = MakeOverlay();
    Frames(1);
    ASSERT_TRUE(overlay->GetGameObject()->IsActiveSelf());

    BringIn();
    EXPECT_TRUE(Shown(overlay->m_fitsHereTransform));
    EXPECT_TRUE(Shown(overlay->m_tapToContinueTextGO));
    ExpectNear(At(overlay->m_fitsHereTransform), FirstWidePlace(), "fits-here marker");

    Tap();
    GameObject* pourer = GameObject::Create("Pourer");  // lit by the carousel's highlighter
    GameplayEvents::TutorialOverUIPourer().Raise(*pourer->GetTransform());
    EXPECT_FALSE(Shown(overlay->m_fitsHereTransform));
    EXPECT_FALSE(Shown(overlay->m_tapToContinueTextGO));
    EXPECT_TRUE(Shown(overlay->m_uiPourerSelectTransform));
}

struct ScrollCase {
    const char* name;
    // Horizontal position in the pourer camera's view, 0 at the left edge and 1 at the right.
    float viewportX;
    bool scrollHint;
};

class ScrollHintTest : public TutorialOverlayTest,
                       public testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollHintTest, ShowsWhileTheLitPourerIsNearAScreenEdge) {
    StartLevel(0);
    FTUEUIController* overlay = MakeOverlay();
    Frames(1);
    BringIn();
    Tap();
    GameObject* pourer = GameObject::Create("Pourer");
    pourer->GetTransform()->SetPosition(
        pourerCamera->ViewportToWorldPoint({GetParam().viewportX, 0.5f, 10.0f}));
    GameplayEvents::TutorialOverUIPourer().Raise(*pourer->GetTransform());
    Frames(1);

    EXPECT_EQ(Shown(overlay->m_scrollFTUE), GetParam().scrollHint);
    EXPECT_TRUE(Shown(overlay->m_uiPourerSelectTransform));
    // The pourer stands in front of the carousel camera, off to the side of what the main camera
    // sees, so only its sideways offset from that camera is carried over. With the camera at x =
    // 100, a pourer at x = 103 is marked at x = 3, with height and depth taken from
    // uiPourerOffset.
    const float besideCamera =
        pourer->GetTransform()->GetPosition().x - pourerCamera->GetTransform()->GetPosition().x;
    ExpectNear(At(overlay->m_uiPourerSelectTransform),
               OverlayPoint({besideCamera, overlay->uiPourerOffset.y, overlay->uiPourerOffset.z}),
               "pourer marker");
}

INSTANTIATE_TEST_SUITE_P(Viewport, ScrollHintTest,
                         testing::Values(ScrollCase{"NearTheLeftEdge", 0.05f, true},
                                         ScrollCase{"NearTheRightEdge", 0.95f, true},
                                         ScrollCase{"InTheMiddle", 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialOverlayTest, AfterAPouringMiniGameThePourerMarkerAndScrollHintStayHidden) {
    FTUEUIController* overlay = ReturnFromFirstPouring();
    GameObject* pourer = GameObject::Create("Pourer");
    // At 0.02 the pourer is nearer the edge than in the scroll hint cases, so position alone would
    // call for the hint; the ended mini-game is what keeps it hidden.
    pourer->GetTransform()->SetPosition(pourerCamera->ViewportToWorldPoint({0.02f, 0.5f, 10.0f}));
    GameplayEvents::TutorialOverUIPourer().Raise(*pourer->GetTransform());
    Frames(1);
    EXPECT_FALSE(Shown(overlay->m_uiPourerSelectTransform));
    EXPECT_FALSE(Shown(overlay->m_scrollFTUE));
}

TEST_F(TutorialOverlayTest, TheHandLoopsFromTheContainerToItsPlaceUntilItIsPlaced) {
    FTUEUIController* overlay = ReturnFromFirstPouring();
    Container* active = containers->ActiveContainer();
    // 45 frames plus the one stepped by ReturnFromFirstPouring make 0.92 s; the 6 frames below
    // bring it to 1.04 s, just past the wait.
    Frames(kFramesPerSecond * 9 / 10);
    EXPECT_FALSE(Shown(overlay->m_handTransform)) << "the hand waits a second";

    Frames(kFramesPerSecond / 10 + 1);
    ASSERT_TRUE(Shown(overlay->m_handTransform));
    EXPECT_TRUE(Shown(overlay->m_dragIntoPlaceTextGO));
    EXPECT_EQ(shelf->GetPositioningContainer(), active) << "the tutorial starts the placement";
    EXPECT_NE(shelf->GetCurrentShadow(), nullptr);
    const Vector2 from = OverlayPoint(active->GetTransform()->GetPosition());
    const Vector2 to = FirstWidePlace();
    ExpectNear(overlay->ContainerCenterUI(), from, "container point");
    ExpectNear(overlay->ShelfCenterUI(), to, "shelf place point");

    const Vector2 start = At(overlay->m_handTransform);
    for (int pass = 0; pass < 5; ++pass) {
        // Each pass steps 25 and 25 frames, one full second, so a loop whose period differed from
        // one second would be further off with each of the five passes.
        Frames(kFramesPerSecond / 2);
        const Vector2 halfway = At(overlay->m_handTransform);
        EXPECT_LT(engine::Distance(halfway, (from + to) * 0.5f), engine::Distance(from, to) * 0.1f)
            << "pass " << pass << " is halfway after half a second";
        Frames(kFramesPerSecond / 2);
        EXPECT_LT(engine::Distance(At(overlay->m_handTransform), start),
                  engine::Distance(from, to) * 0.1f)
            << "pass " << pass << " starts again from the container";
    }

    ASSERT_TRUE(shelf->FinishPositioningOfContainer());
    EXPECT_FALSE(Shown(overlay->m_handTransform));
    EXPECT_FALSE(Shown(overlay->m_dragIntoPlaceTextGO));
    // Compared exactly after 12 more frames, about a quarter second, in which a loop still running
    // unseen would have moved the hand.
    const Vector2 stopped = At(overlay->m_handTransform);
    Frames(kFramesPerSecond / 4);
    EXPECT_EQ(At(overlay->m_handTransform), stopped) << "the loop ends with the placement";
}

struct HandCase {
    const char* name;
    bool miniGameEnded;
    bool pouringAgain;
};

class NoHandTest : public TutorialOverlayTest, public testing::WithParamInterface<HandCase> {};

TEST_P(NoHandTest, TheHandWaitsForAPouringMiniGameToHaveEnded) {
    StartLevel(0);
    BringIn();
    Tap();
    if (GetParam().miniGameEnded) {
        Pour();
        EndPouring();
    }
    if (GetParam().pouringAgain) {
        Pour();
    }
    FTUEUIController* overlay = MakeOverlay();
    Frames(2 * kFramesPerSecond);
    EXPECT_FALSE(Shown(overlay->m_handTransform));
    EXPECT_FALSE(Shown(overlay->m_dragIntoPlaceTextGO));
    EXPECT_EQ(shelf->GetPositioningContainer(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Hand, NoHandTest,
                         testing::Values(HandCase{"BeforeAnyPouring", false, false},
                                         HandCase{"WhilePouringAgain", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialOverlayTest, WithoutAFreePlaceForTheContainerThereIsNoHand) {
    StartLevel(0);
    Container* active = BringIn();
    // Blockers in columns 2 and 5 leave no three columns side by side.
    for (const int column : {2, 5}) {
        // Columns 0-1, 3-4 and 6-7 of the eight stay free, runs of two where the Wide container
        // needs three.
        Container* blocker = MakeContainer("Blocker", LoadKind("Tower"), {0.0f, 0.0f, 30.0f});
        for (const int row : {0, 1}) {
            shelf->GetShelfAreas()[0]->Cell({column, row})->FillCell(blocker);
        }
    }
    ASSERT_FALSE(shelf->CanFitContainerOnShelf(*active->Data()));
    Tap();
    Pour();
    EndPouring();
    FTUEUIController* overlay = MakeOverlay();
    Frames(2 * kFramesPerSecond);
    EXPECT_FALSE(Shown(overlay->m_handTransform));
    EXPECT_FALSE(Shown(overlay->m_dragIntoPlaceTextGO));
    EXPECT_EQ(shelf->GetPositioningContainer(), nullptr);
}

TEST_F(TutorialOverlayTest, ThePourHintsShowWhileTheBoxIsNotPouring) {
    StartLevel(0);
    BringIn();
    Tap();
    Pour();
    FTUEUIController* overlay = MakeOverlay();
    Frames(kFramesPerSecond / 4);
    EXPECT_TRUE(Shown(overlay->m_tapAndDragToPourTextGO));
    EXPECT_TRUE(Shown(overlay->m_swipeControlsTransform));

    // The controller reads this through the callback set in TutorialScene, so a change is expected
    // to show after the next frame.
    boxPouring = true;
    Frames(1);
    EXPECT_FALSE(Shown(overlay->m_tapAndDragToPourTextGO));
    EXPECT_FALSE(Shown(overlay->m_swipeControlsTransform));
    boxPouring = false;
    Frames(1);
    EXPECT_TRUE(Shown(overlay->m_tapAndDragToPourTextGO));
}

TEST_F(TutorialOverlayTest, PouringIntoAFullContainerFreezesTheGameOnceUntilTheFingerLifts) {
    FTUEUIController* overlay = PourIntoFullContainer();
    GameObject* falling = GameObject::Create("Falling piece");
    falling->GetTransform()->SetPosition({0.0f, 20.0f, -30.0f});
    // A falling body makes the freeze visible: its height stands still while time is stopped and
    // drops again afterwards.
    falling->AddComponent<engine::Rigidbody>();

    Press();
    boxPouring = true;
    // 23 frames are 0.46 s, short of the 0.5 s fill time; three more make 0.52 s and pass it.
    Frames(kFillFrames - 2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "not yet the container's fill time";
    Frames(3);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shown(overlay->m_releaseWhenFullTextGO));
    EXPECT_TRUE(Shown(overlay->m_holdPourerTransform));
    EXPECT_FALSE(Shown(overlay->m_tapAndDragToPourTextGO));
    EXPECT_FALSE(Shown(overlay->m_swipeControlsTransform));

    const std::uint64_t steps = GetEngine().GetTime().fixedStepCount;
    const float height = falling->GetTransform()->GetPosition().y;
    Frames(kFramesPerSecond);
    EXPECT_EQ(GetEngine().GetTime().fixedStepCount, steps) << "no physics while frozen";
    EXPECT_EQ(falling->GetTransform()->GetPosition().y, height);

    // Frames keep running at time scale 0, and the lift must be noticed in such a frame, or the
    // game would stay frozen.
    Lift();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(overlay->m_releaseWhenFullTextGO));
    EXPECT_FALSE(Shown(overlay->m_holdPourerTransform));
    EXPECT_EQ(overlay->FillContainerTimer(), 0.0f);
    Frames(2);
    EXPECT_GT(GetEngine().GetTime().fixedStepCount, steps);
    EXPECT_LT(falling->GetTransform()->GetPosition().y, height);

    // boxPouring is still true and the container full, so the once-per-game rule is what prevents
    // a second freeze in these 3 s.
    Press();
    Frames(3 * kFramesPerSecond);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "once per pouring mini-game";
    boxPouring = false;
    Frames(1);
    EXPECT_FALSE(Shown(overlay->m_tapAndDragToPourTextGO)) << "no pour hint after the freeze";

    // The finger is still down from the press above, so the new mini-game needs just the pouring
    // box to run the timer again.
    Pour();  // the next pouring mini-game
    boxPouring = true;
    Frames(kFillFrames + 2);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Lift();
}

struct NoFreezeCase {
    const char* name;
    bool full;
    std::vector<float> fillTimers;
};

class NoFreezeTest : public TutorialOverlayTest,
                     public testing::WithParamInterface<NoFreezeCase> {};

TEST_P(NoFreezeTest, TheGameRunsOn) {
    StartLevel(0);
    Container* active = BringIn();
    Tap();
    Pour();
    FTUEUIController* overlay = MakeOverlay();
    Frames(1);
    if (GetParam().full) {
        Fill(*active);
    }
    // Replaced after the overlay's first frame, so the case with the empty list holds only if the
    // controller reads the times later than that.
    ConfigParams::Instance()->containerFillTimer = GetParam().fillTimers;
    Press();
    boxPouring = true;
    Frames(3 * kFramesPerSecond);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(overlay->m_releaseWhenFullTextGO));
    Lift();
}

INSTANTIATE_TEST_SUITE_P(Freeze, NoFreezeTest,
                         testing::Values(NoFreezeCase{"ContainerNotFull", false, {0.5f}},
                                         NoFreezeCase{"NoFillTimeForTheContainer", true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialOverlayTest, AnOverlayThatGoesWhileFrozenGivesTheTimeBack) {
    FTUEUIController* overlay = PourIntoFullContainer();
    Press();
    boxPouring = true;
    Frames(kFramesPerSecond);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    // Hiding the overlay must restore the time scale at once: the finger is still down and no
    // frame is stepped before the check. Otherwise the game would stay frozen with no overlay left
    // to release it.
    overlay->GetGameObject()->SetActive(false);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace tutorial_test
