/*
 * Drives the pourer carousel through its show, hide, restart and highlight events and through a
 * scripted pointer, then checks the row's position, its pourers and the pouring requests recorded
 * by the fixture. A showing builds new pourers and slides the row up; a tap on one sends a
 * request, while a drag moves the row within a limited range. Input counts only once the slide has
 * ended, so tests show the carousel and let it settle before they touch it.
 */
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/carousel/CarouselScene.h"

namespace carousel_test {
namespace {

class ItemScrollTest : public CarouselScene {
protected:
    // The base constructor has already set up the cameras, managers and item files that making the
    // carousel relies on.
    ItemScrollTest() { scroll = MakeCarousel(); }

    UiPourer& Pourer(std::size_t index) const { return *scroll->GetUiPourers().at(index); }
    std::vector<std::string> RowKinds() const {
        std::vector<std::string> kinds;
        for (const engine::Ref<UiPourer>& pourer : scroll->GetUiPourers()) {
            // A reference to a destroyed pourer tests false, so it shows up as "gone" in a failed
            // comparison instead of being dereferenced.
            kinds.push_back(pourer ? pourer->GetItemData()->itemName : "gone");
        }
        return kinds;
    }
    float RowX() const { return scroll->GetScrollRect()->GetPosition().x; }
    // The row's leftmost x: there the last pourer, ScrollStop to the right of the row's origin,
    // sits exactly on RectEnd. With RectStart as the other limit, a row shorter than the range
    // would have no room to scroll.
    float RangeLow() const { return scroll->RectEnd() - scroll->ScrollStop(); }

    ItemScroll* scroll = nullptr;
};

TEST_F(ItemScrollTest, ShowingOffersOnePourerPerItemKindSpacedByTheirWidthsAndTheGap) {
    const Vector3 hidden = scroll->GetScrollRect()->GetPosition();
    // Raised directly instead of through Show, so no frame runs and the row can be checked where
    // its slide begins.
    GameplayEvents::ToggleScrolling().Raise(true);
    EXPECT_EQ(RowKinds(), (std::vector<std::string>{"Narrow", "Middle", "Wide"}));
    EXPECT_FLOAT_EQ(Pourer(0).GetTransform()->GetLocalPosition().x, 0.0f);
    // Neighbours are spaced by the gap plus half of each width: 0.6 + 0.5 + 1.0 = 2.1 for the
    // second, then 2.1 + 0.6 + 1.0 + 1.5 = 5.2 for the third. That last offset is also the scroll
    // stop.
    EXPECT_FLOAT_EQ(Pourer(1).GetTransform()->GetLocalPosition().x, 0.6f + 0.5f + 1.0f);
    EXPECT_FLOAT_EQ(Pourer(2).GetTransform()->GetLocalPosition().x, 2.1f + 0.6f + 1.0f + 1.5f);
    EXPECT_FLOAT_EQ(scroll->ScrollStop(), 5.2f);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Pourer(i).GetTransform()->GetParent(), scroll->GetScrollRect());
        EXPECT_EQ(Pourer(i).GetTransform()->GetLocalPosition().y, 0.0f);
    }

    EXPECT_LT(scroll->RectStart() - kCameraX, 0.0f) << "the range starts left of the middle";
    // Start and end lie equally far from the pourer camera at x = 100, so they add up to 200.
    EXPECT_NEAR(scroll->RectStart() + scroll->RectEnd(), 2.0f * kCameraX, 1e-3f)
        << "measured on the shelf, shifted to the pourer camera";
    // The managers work in level coordinates around x = 0, so the camera's offset of 100 is taken
    // off again.
    EXPECT_NEAR(manager->PourerClampX(), scroll->RectStart() - kCameraX, 1e-3f);
    EXPECT_NEAR(containers->ContainerClampX(), scroll->RectStart() - kCameraX, 1e-3f);

    EXPECT_FLOAT_EQ(RowX(), scroll->RectStart());
    EXPECT_FLOAT_EQ(scroll->GetScrollRect()->GetPosition().y, ItemScroll::OFFSCREEN_Y_POS);
    EXPECT_FLOAT_EQ(scroll->GetScrollRect()->GetPosition().z, hidden.z);
    Frames(5);
    EXPECT_FALSE(scroll->CanScroll()) << "still sliding in";
    EXPECT_GT(scroll->GetScrollRect()->GetPosition().y, ItemScroll::OFFSCREEN_Y_POS);
    Frames(10);
    EXPECT_FLOAT_EQ(scroll->GetScrollRect()->GetPosition().y, kShownY);
    EXPECT_TRUE(scroll->CanScroll());
    EXPECT_TRUE(scroll->IsEnabled());
}

TEST_F(ItemScrollTest, HidingLeavesTheRowBelowTheScreenShowingRebuildsItAndARestartClearsIt) {
    Show();
    // The references are copied because the carousel's own list is replaced by the next showing;
    // the copies then tell whether the old pourers still exist.
    const std::vector<engine::Ref<UiPourer>> first = scroll->GetUiPourers();

    GameplayEvents::ToggleScrolling().Raise(false);
    Frames(15);
    EXPECT_FLOAT_EQ(scroll->GetScrollRect()->GetPosition().y, ItemScroll::OFFSCREEN_Y_POS);
    EXPECT_FALSE(scroll->CanScroll());
    EXPECT_FALSE(scroll->IsEnabled()) << "no per-frame work while hidden";
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](const auto& p) { return p.IsSet(); }));

    Show();
    EXPECT_TRUE(std::none_of(first.begin(), first.end(), [](const auto& p) { return p.IsSet(); }));
    EXPECT_EQ(RowKinds(), (std::vector<std::string>{"Narrow", "Middle", "Wide"}));
    // Leftovers from the first showing would make this 6.
    EXPECT_EQ(scroll->GetScrollRect()->GetChildCount(), 3u);
    Show();
    EXPECT_EQ(scroll->GetScrollRect()->GetChildCount(), 3u) << "each showing builds the row anew";

    const std::vector<engine::Ref<UiPourer>> last = scroll->GetUiPourers();
    GameplayEvents::SendRestartGameEvent();
    Frames(1);
    EXPECT_TRUE(scroll->GetUiPourers().empty());
    EXPECT_TRUE(std::none_of(last.begin(), last.end(), [](const auto& p) { return p.IsSet(); }));
}

TEST_F(ItemScrollTest, ATapOnAPourerRequestsItsPouringAndEndsScrolling) {
    Show();
    Tap(Over(Pourer(1)));
    EXPECT_EQ(requested, std::vector<std::string>{"Middle"});
    EXPECT_EQ(manager->GetActiveItemData().get(), Pourer(1).GetItemData().get());
    EXPECT_EQ(LightHaptics(), 1);
    EXPECT_FALSE(scroll->CanScroll());

    Tap(OnPourerCamera({kCameraX, 3.0f, 0.0f}));
    EXPECT_EQ(requested.size(), 1u) << "a tap beside the pourers chooses nothing";
    EXPECT_EQ(LightHaptics(), 1);
}

TEST_F(ItemScrollTest, APourerThatMayNotBeSelectedIgnoresTaps) {
    Show();
    Pourer(0).ToggleSelection(false);
    Tap(Over(Pourer(0)));
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(scroll->CanScroll());
    // The same pourer is tapped at the same spot once selection is allowed again, which shows that
    // the first tap had hit it and was refused.
    Pourer(0).ToggleSelection(true);
    Tap(Over(Pourer(0)));
    EXPECT_EQ(requested, std::vector<std::string>{"Narrow"});
}

TEST_F(ItemScrollTest, APourerTappedWhileNoContainerStandsAtRestChoosesNothing) {
    Show();
    // Puts the crate back on its way in. The tap's two frames are too few for it to arrive, while
    // the 30 frames further down are enough.
    crate->ArriveAt({}, {ContainerManager::INITIAL_MOVEMENT, 0.0f, 0.0f}, 0.5f);
    Tap(Over(Pourer(0)));
    EXPECT_TRUE(requested.empty()) << "the container is still sliding in";
    Frames(30);
    ASSERT_FALSE(crate->IsArriving());
    containers->ContainerPlaced(*crate);
    Tap(Over(Pourer(0)));
    EXPECT_TRUE(requested.empty()) << "no container in hand";
    containers->MoveContainerBackToActive(*crate);
    // The crate needs time to come to rest again after being handed back; until then a tap would
    // still choose nothing.
    Frames(15);
    Tap(Over(Pourer(0)));
    EXPECT_EQ(requested, std::vector<std::string>{"Narrow"});
}

TEST_F(ItemScrollTest, APressThatSelectsAnInterfaceControlChoosesNothing) {
    Show();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* control = GameObject::Create("Button", canvas->GetTransform());
    auto* image = control->AddComponent<engine::Image>();
    // The image covers the whole screen, so a tap on a pourer has to land on the button as well.
    image->GetRectTransform().SetSizeDelta(
        {static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)});
    control->AddComponent<engine::Button>();
    Frames(1);
    Tap(Over(Pourer(2)));
    // Makes sure that the button really took the press; without that, an empty request list would
    // prove nothing about interface controls.
    ASSERT_EQ(engine::EventSystem::Current()->GetCurrentSelectedGameObject(), control);
    EXPECT_TRUE(requested.empty());
}

TEST_F(ItemScrollTest, ADragMovesTheRowWithinItsRangeAndNeverChooses) {
    Show();
    // Without this the row could not move at all and the drag below would have nothing to show.
    ASSERT_LT(RangeLow(), scroll->RectStart()) << "the row is wider than its range";
    const float start = RowX();
    Vector2 pointer = Over(Pourer(0));
    Press(pointer);
    // A single pixel is enough to turn the press into a drag.
    pointer.x -= 1.0f;
    Move(pointer);
    EXPECT_TRUE(scroll->IsScrolling()) << "any movement past the threshold is a drag";
    for (int i = 0; i < 5; ++i) {
        pointer.x -= 40.0f;
        Move(pointer);
    }
    const float dragged = RowX();
    EXPECT_LT(dragged, start);
    // The drag of 201 pixels must stop short of the limit, or there would be no room left to see
    // the row coast.
    EXPECT_GT(dragged, RangeLow());
    Release();
    EXPECT_FALSE(scroll->IsScrolling());
    EXPECT_TRUE(requested.empty()) << "a drag is no tap";
    EXPECT_EQ(LightHaptics(), 0);

    Frames(30);
    EXPECT_LT(RowX(), dragged) << "the row coasts after the release";
    EXPECT_NEAR(RowX(), RangeLow(), 1e-4f) << "and stops at the end of its range";
    EXPECT_TRUE(scroll->CanScroll());
}

TEST_F(ItemScrollTest, ARowThatStoodStillBeforeTheReleaseDoesNotCoast) {
    Show();
    Vector2 pointer = Over(Pourer(0));
    Press(pointer);
    // Moves the row by two quick steps and then keeps the pointer still for one frame, so the
    // release happens at no speed even though the drag was fast a moment earlier.
    for (int i = 0; i < 2; ++i) {
        pointer.x -= 20.0f;
        Move(pointer);
    }
    Frames(1);  // held still
    const float held = RowX();
    Release();
    Frames(20);
    EXPECT_FLOAT_EQ(RowX(), held);
    EXPECT_TRUE(requested.empty());
}

TEST_F(ItemScrollTest, TheHighlightLightsThePourerOfOneKindAndDimsTheOthers) {
    Show();
    std::vector<engine::Transform*> pointedAt;
    const auto subscription = GameplayEvents::TutorialOverUIPourer().Subscribe(
        [&pointedAt](engine::Transform& pourer) { pointedAt.push_back(&pourer); });
    // Reads the colour from the pourer's current renderer on each call, so it also works after the
    // row has been rebuilt.
    const auto colourOf = [this](std::size_t index) {
        return Pourer(index)
            .GetGameObject()
            ->GetComponentInChildren<engine::Renderer>()
            ->material()
            .GetColor();
    };

    GameplayEvents::HighlightPourers().Raise(Pourer(1).GetItemData().get());
    EXPECT_EQ(pointedAt, std::vector<engine::Transform*>{Pourer(1).GetTransform()});
    EXPECT_TRUE(Pourer(1).CanSelect());
    EXPECT_FALSE(Pourer(0).CanSelect());
    EXPECT_FALSE(Pourer(2).CanSelect());
    EXPECT_FLOAT_EQ(colourOf(1).g, 1.0f);
    // The test kinds are pure red, green and blue, so one channel per pourer tells its brightness.
    // Dimming multiplies that channel by 0.4 and leaves alpha at 1.
    EXPECT_FLOAT_EQ(colourOf(0).r, 0.4f);
    EXPECT_FLOAT_EQ(colourOf(2).b, 0.4f);
    EXPECT_FLOAT_EQ(colourOf(2).a, 1.0f);
    Tap(Over(Pourer(0)));
    EXPECT_TRUE(requested.empty()) << "a dimmed pourer cannot be chosen";

    GameplayEvents::HighlightPourers().Raise(Pourer(0).GetItemData().get());
    EXPECT_EQ(pointedAt.back(), Pourer(0).GetTransform());
    EXPECT_TRUE(Pourer(0).CanSelect());
    EXPECT_FLOAT_EQ(colourOf(0).r, 0.4f) << "a dimmed pourer recorded its dimmed colour";
    EXPECT_FLOAT_EQ(colourOf(1).g, 0.4f);
    // This pourer is dimmed for the second time, from an already dimmed colour: 0.4 * 0.4 = 0.16.
    // The middle one was at full brightness until now and drops to 0.4.
    EXPECT_NEAR(colourOf(2).b, 0.16f, 1e-6f);

    Show();
    EXPECT_FLOAT_EQ(colourOf(2).b, 1.0f) << "a rebuilt row has its own colours";
    EXPECT_TRUE(Pourer(2).CanSelect());
    // The handler holds a reference to the local list, so it must be removed before the test
    // returns; a later event would otherwise write to a list that is gone.
    GameplayEvents::TutorialOverUIPourer().Unsubscribe(subscription);
}

}  // namespace
}  // namespace carousel_test
