/*
 * Checks the path from a finger on the screen to the offsets a joystick hands to its controlled
 * object. A press starts the control and shows the visual, moves report offsets from the press
 * centre, and a release or disabling stops it. ControlRecorder stands at the receiving end and
 * keeps the starts, stops and offsets for comparison. Offsets are fractions of the 1000 pixel
 * screen width, multiplied by the stick's factor.
 */
#include "toolkit/input/VirtualJoystick.h"

#include "ControlRecorder.h"
#include "InputTest.h"
#include "engine/math/VectorMath.h"

namespace {

using QvGameplay::VirtualJoystick;
using testing::ElementsAre;
using testing::IsEmpty;
using toolkit_test::ControlRecorder;
using toolkit_test::OffsetNear;

// A joystick with its controlled object on one object, and its visual on a canvas that covers
// the 1000 x 2000 screen one unit per pixel.
class VirtualJoystickTest : public toolkit_test::InputTest {
protected:
    void SetUp() override {
        engine::GameObject* canvasObject = engine::GameObject::Create("StickCanvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        engine::GameObject* visualObject =
            engine::GameObject::Create("Stick", canvasObject->GetTransform());
        visual = &engine::RectTransform::Of(*visualObject);
        visualObject->SetActive(false);

        engine::GameObject* player = engine::GameObject::Create("Player");
        recorder = player->AddComponent<ControlRecorder>();
        stick = player->AddComponent<VirtualJoystick>();
        stick->m_canvas = canvas;
        stick->RegisterUIVisuals(visual);
        // One frame lets the stick start and pick up the recorder on its own object before a test
        // presses.
        Frames(1);
    }

    ControlRecorder* recorder = nullptr;
    VirtualJoystick* stick = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* visual = nullptr;
};

TEST_F(VirtualJoystickTest, ThePressShowsTheStickWhereTheFingerIs) {
    Press(0, {700.0f, 1500.0f});
    EXPECT_EQ(recorder->starts, 1);
    EXPECT_TRUE(visual->GetGameObject()->IsActiveSelf());
    const engine::Vector3 shown = visual->GetTransform()->GetLocalPosition();
    // The canvas has its origin at the screen centre (500, 1000), so the finger at (700, 1500) is
    // at (200, 500).
    EXPECT_NEAR(shown.x, 200.0f, 1e-3f);
    EXPECT_NEAR(shown.y, 500.0f, 1e-3f);
    Release(0, {700.0f, 1500.0f});
    EXPECT_EQ(recorder->stops, 1);
    EXPECT_FALSE(visual->GetGameObject()->IsActiveSelf());
}

TEST_F(VirtualJoystickTest, OffsetsAreCappedAndTheCentreFollowsTheFinger) {
    stick->m_factor = 2.0f;
    Press(0, kPress);
    Move(0, {520.0f, 1000.0f});
    // A move of 20 pixels, 0.02 of the width, stays inside the dead zone and reports nothing.
    EXPECT_THAT(recorder->offsets, IsEmpty());
    Move(0, {1000.0f, 1000.0f});
    // The cap is 0.3 of the width, 300 pixels, so the finger at 1000 drags the centre to 700,
    // which is 200 right of the canvas origin.
    EXPECT_NEAR(visual->GetTransform()->GetLocalPosition().x, 200.0f, 1e-3f);
    Move(0, {600.0f, 1000.0f});
    Move(0, {600.0f, 1600.0f});
    ASSERT_EQ(recorder->offsets.size(), 3u);
    EXPECT_THAT(recorder->offsets[0], OffsetNear(0.6f, 0.0f));
    // Measured from the dragged centre: (600 - 700) / 1000 * 2 = -0.2. From the original press
    // point it would have been positive.
    EXPECT_THAT(recorder->offsets[1], OffsetNear(-0.2f, 0.0f));
    // 0.1 left and 0.6 up of the centre at (700, 1000): capped to 0.3 along that direction.
    const engine::Vector2 direction = engine::Normalized(engine::Vector2(-0.1f, 0.6f));
    EXPECT_THAT(recorder->offsets[2], OffsetNear(direction.x * 0.6f, direction.y * 0.6f));
    // The centre trails the finger by 300 pixels along the capped direction, ending near (649.3,
    // 1304.1).
    EXPECT_NEAR(stick->m_initialMousePress.x, 600.0f - direction.x * 300.0f, 1e-2f);
    EXPECT_NEAR(stick->m_initialMousePress.y, 1600.0f - direction.y * 300.0f, 1e-2f);
    for (const engine::Vector2& offset : recorder->offsets) {
        EXPECT_LE(engine::Magnitude(offset), 0.6f + 1e-5f);
    }
}

TEST_F(VirtualJoystickTest, ResetStickPositionReportsZeroAndRecentres) {
    Press(0, kPress);
    Move(0, {600.0f, 1000.0f});
    // The reset reports a zero offset at once and makes the finger's place, x = 600, the new
    // centre, so 650 gives 0.05 and 700 gives 0.1.
    stick->ResetStickPosition();
    Move(0, {650.0f, 1000.0f});
    Move(0, {700.0f, 1000.0f});
    // Once moving, offsets inside the dead zone are reported too.
    EXPECT_THAT(recorder->offsets, ElementsAre(OffsetNear(0.1f, 0.0f), OffsetNear(0.0f, 0.0f),
                                               OffsetNear(0.05f, 0.0f), OffsetNear(0.1f, 0.0f)));
}

TEST_F(VirtualJoystickTest, DisablingWhilePressedStopsAndStopsListening) {
    Press(0, kPress);
    stick->SetEnabled(false);
    EXPECT_EQ(recorder->stops, 1);
    EXPECT_FALSE(stick->m_mouseDown);
    // The lift must not stop the control a second time, and the new press must not start it, since
    // the disabled stick no longer listens.
    Release(0, kPress);
    Press(0, kPress);
    EXPECT_EQ(recorder->starts, 1);
    EXPECT_EQ(recorder->stops, 1);
}

TEST_F(VirtualJoystickTest, InFixedUpdateModeItReportsEveryPhysicsStep) {
    stick->RegisterControllable(recorder, true);
    SetFrameSeconds(0.04);  // two fixed steps of 0.02 s per frame
    Press(0, kPress);
    Move(0, {700.0f, 1000.0f});
    // One move gives two reports here, one for each physics step; in the default mode a move gives
    // one.
    EXPECT_EQ(recorder->offsets.size(), 2u);
}

TEST_F(VirtualJoystickTest, StartingTakesTheControllableOnItsOwnObjectAndAPressInProgress) {
    // The finger goes down before the late stick exists, so its start has to notice a press whose
    // event it never received.
    Press(0, kPress);
    engine::GameObject* other = engine::GameObject::Create("Other");
    ControlRecorder* registered = other->AddComponent<ControlRecorder>();
    engine::GameObject* player = engine::GameObject::Create("Late");
    ControlRecorder* own = player->AddComponent<ControlRecorder>();
    VirtualJoystick* late = player->AddComponent<VirtualJoystick>();
    // The component on the stick's own object replaces this registration when the stick starts.
    late->RegisterControllable(registered, false);
    Frames(1);
    EXPECT_EQ(late->m_controllable.Get(), static_cast<QvGameplay::IJoyControllable*>(own));
    EXPECT_EQ(own->starts, 1);
    EXPECT_EQ(registered->starts, 0);
}

}  // namespace
