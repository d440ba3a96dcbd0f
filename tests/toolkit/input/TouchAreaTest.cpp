/*
 * Drives a touch surface with scripted fingers and checks the DOWN and UP presses it raises
 * against the static pressed state. The fixture's `presses` list keeps them in order, so a test
 * compares the whole history and not just the latest event.
 */
#include "toolkit/input/TouchArea.h"

#include "InputTest.h"
#include "engine/object/Objects.h"

namespace {

using QvGameplay::TouchArea;
using testing::ElementsAre;
using toolkit_test::PressType;

constexpr engine::Vector2 kCentre{500.0f, 1000.0f};
constexpr engine::Vector2 kCorner{100.0f, 100.0f};

class TouchAreaTest : public toolkit_test::InputTest {};

TEST_F(TouchAreaTest, SingleTouchIgnoresASecondFingerUntilTheFirstLifts) {
    surface->m_supportMultiTouch = false;
    Press(3, kCentre);
    EXPECT_TRUE(TouchArea::IsInputDown());
    Press(4, kCorner);
    Release(4, kCorner);
    EXPECT_TRUE(TouchArea::IsInputDown());
    EXPECT_THAT(presses, ElementsAre(PressType::DOWN));
    // Finger 4 must not replace the tracked id, or the lift of finger 3 would no longer end the
    // press.
    EXPECT_EQ(surface->m_lastTouchID, 3);

    Release(3, kCentre);
    EXPECT_FALSE(TouchArea::IsInputDown());
    EXPECT_THAT(presses, ElementsAre(PressType::DOWN, PressType::UP));
}

TEST_F(TouchAreaTest, MultiTouchRaisesEveryPressAndTheFirstReleaseEndsThePress) {
    Press(0, kCentre);
    Press(1, kCorner);
    EXPECT_THAT(presses, ElementsAre(PressType::DOWN, PressType::DOWN));
    Release(1, kCorner);
    // The pressed state does not count fingers: finger 0 is still down here, and its later lift
    // still raises an UP.
    EXPECT_FALSE(TouchArea::IsInputDown());
    Release(0, kCentre);
    EXPECT_THAT(presses,
                ElementsAre(PressType::DOWN, PressType::DOWN, PressType::UP, PressType::UP));
}

TEST_F(TouchAreaTest, APressAndReleaseWithinOneFrameRaiseBoth) {
    // Both events are queued before the single frame runs.
    script->Press(Next(), 0, kCentre).Release(Next(), 0, kCentre);
    Frames(1);
    EXPECT_THAT(presses, ElementsAre(PressType::DOWN, PressType::UP));
    EXPECT_FALSE(TouchArea::IsInputDown());
}

TEST_F(TouchAreaTest, DisablingAPressedSurfaceReleasesItOnce) {
    surface->m_supportMultiTouch = false;
    Press(2, kCentre);
    surface->SetEnabled(false);
    EXPECT_FALSE(TouchArea::IsInputDown());
    surface->SetEnabled(true);
    // Finger 2 is still down, but enabling the surface again does not revive its press, so neither
    // this call nor the lift adds an UP.
    surface->SetEnabled(false);
    Release(2, kCentre);
    EXPECT_THAT(presses, ElementsAre(PressType::DOWN, PressType::UP));
}

TEST_F(TouchAreaTest, DestroyingAPressedSurfaceReleasesIt) {
    Press(0, kCentre);
    engine::DestroyImmediate(surface->GetGameObject());
    // The surface is gone by now, so only the static state and the fixture's list may be read.
    EXPECT_FALSE(TouchArea::IsInputDown());
    EXPECT_THAT(presses, ElementsAre(PressType::DOWN, PressType::UP));
}

}  // namespace
