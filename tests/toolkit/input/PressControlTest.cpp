/*
 * Checks how the drag and offset controls turn pointer movement into calls on a registered
 * controllable. Drag reports the movement of each frame once it has left a dead zone, while offset
 * reports the distance from where the press began. A test makes a control with a recorder beside
 * it, scripts the pointer and compares the recorded starts, stops and offsets, which are in screen
 * widths.
 */
#include "ControlRecorder.h"
#include "InputTest.h"
#include "engine/object/Objects.h"
#include "toolkit/input/DragControl.h"
#include "toolkit/input/OffsetControl.h"

namespace {

using QvGameplay::DragControl;
using QvGameplay::OffsetControl;
using testing::ElementsAre;
using testing::IsEmpty;
using toolkit_test::ControlRecorder;
using toolkit_test::OffsetNear;

// Screen 1000 px wide: 10 px are 0.01 screen widths.
class PressControlTest : public toolkit_test::InputTest {
protected:
    // Puts recorder and control on one object and registers them with each other; a further call
    // would redirect the recorder field to the new object.
    template <class Control>
    Control* MakeControl() {
        engine::GameObject* object = engine::GameObject::Create("Control");
        recorder = object->AddComponent<ControlRecorder>();
        Control* control = object->AddComponent<Control>();
        control->RegisterControllable(recorder);
        return control;
    }
    engine::Vector2 Right(float pixels) const { return kPress + engine::Vector2(pixels, 0.0f); }

    ControlRecorder* recorder = nullptr;
};

// 40 px is 0.04 and stays silent; 60 px passes the dead zone and reports the full 0.06 from the
// press, not just the last step. From then on each frame reports its own movement, including a
// zero for the frame without any.
TEST_F(PressControlTest, DragReportsNothingInsideTheDeadZoneThenEveryFramesMovement) {
    DragControl* drag = MakeControl<DragControl>();
    Press(0, kPress);
    EXPECT_EQ(recorder->starts, 1);
    Move(0, Right(40.0f));
    EXPECT_THAT(recorder->offsets, IsEmpty());
    EXPECT_FALSE(drag->m_moving);

    Move(0, Right(60.0f));
    Move(0, Right(70.0f));
    Frames(1);
    Move(0, Right(70.0f) + engine::Vector2(0.0f, -20.0f));
    EXPECT_THAT(recorder->offsets, ElementsAre(OffsetNear(0.06f, 0.0f), OffsetNear(0.01f, 0.0f),
                                               OffsetNear(0.0f, 0.0f), OffsetNear(0.0f, -0.02f)));

    Release(0, Right(70.0f));
    EXPECT_EQ(recorder->stops, 1);
    EXPECT_FALSE(drag->m_mouseDown);
    EXPECT_FALSE(drag->m_moving);
}

// After the reset at 30 px, the pointer at 60 px has moved only 0.03 and stays silent, though it
// is 0.06 from the press. The factor of 2 is applied after the dead zone check, or that 0.03 would
// have passed as 0.06. At 90 px the report is 0.06 * 2 = 0.12.
TEST_F(PressControlTest, DragResetOffsetCountsFromThePointerNow) {
    DragControl* drag = MakeControl<DragControl>();
    drag->m_factor = 2.0f;
    Press(0, kPress);
    Move(0, Right(30.0f));
    drag->ResetOffset();
    Move(0, Right(60.0f));
    EXPECT_THAT(recorder->offsets, IsEmpty());
    Move(0, Right(90.0f));
    EXPECT_THAT(recorder->offsets, ElementsAre(OffsetNear(0.12f, 0.0f)));
}

// Registering in the middle of a press does not begin a drag, but the release still reaches the
// controllable, so a stop can arrive without a start.
TEST_F(PressControlTest, WithoutAControllablePressesAreIgnoredAndALateOneIsOnlyStopped) {
    DragControl* drag = MakeControl<DragControl>();
    drag->DeregisterControllble();
    Press(0, kPress);
    EXPECT_FALSE(drag->m_mouseDown);
    drag->RegisterControllable(recorder);
    Move(0, Right(200.0f));
    Release(0, Right(200.0f));
    EXPECT_EQ(recorder->starts, 0);
    EXPECT_EQ(recorder->stops, 1);
    EXPECT_THAT(recorder->offsets, IsEmpty());
}

TEST_F(PressControlTest, OffsetReportsTheWholeOffsetFromThePress) {
    OffsetControl* offset = MakeControl<OffsetControl>();
    offset->m_factor = 2.0f;
    Press(0, kPress);
    Move(0, Right(60.0f));
    Move(0, Right(70.0f));
    // Moving back reports 0.04, the position relative to the press, where a per-frame movement
    // would be negative.
    Move(0, Right(20.0f));
    EXPECT_THAT(recorder->offsets, ElementsAre(OffsetNear(0.12f, 0.0f), OffsetNear(0.14f, 0.0f),
                                               OffsetNear(0.04f, 0.0f)));
}

// The control starts on the frame after its creation and counts from where the pointer is then:
// from 100 px to 200 px gives 0.1, not 0.2.
TEST_F(PressControlTest, OffsetStartingWhileTheSurfaceIsPressedStartsAtOnce) {
    Press(0, kPress);
    Move(0, Right(100.0f));
    OffsetControl* offset = MakeControl<OffsetControl>();
    EXPECT_EQ(recorder->starts, 0);
    Frames(1);
    EXPECT_EQ(recorder->starts, 1);
    EXPECT_TRUE(offset->m_mouseDown);
    Move(0, Right(200.0f));
    EXPECT_THAT(recorder->offsets, ElementsAre(OffsetNear(0.1f, 0.0f)));
}

TEST_F(PressControlTest, DragStartingWhileTheSurfaceIsPressedWaitsForTheNextPress) {
    Press(0, kPress);
    MakeControl<DragControl>();
    Frames(1);
    Move(0, Right(200.0f));
    EXPECT_EQ(recorder->starts, 0);
    EXPECT_THAT(recorder->offsets, IsEmpty());
}

TEST_F(PressControlTest, ADestroyedControlListensNoMore) {
    DragControl* drag = MakeControl<DragControl>();
    // The recorder sits on another object, so it outlives the control and could still be called if
    // the control went on listening.
    engine::GameObject* other = engine::GameObject::Create("Other");
    ControlRecorder* kept = other->AddComponent<ControlRecorder>();
    drag->RegisterControllable(kept);
    engine::DestroyImmediate(drag);
    Press(0, kPress);
    EXPECT_EQ(kept->starts, 0);
}

}  // namespace
