/*
 * Plays input scripted by frame number through the input system and checks what the static Input
 * and Screen queries answer after each frame. Events are scheduled first; each Frames call then
 * runs the frames that pick them up, and the queries describe the last frame run. Events of the
 * same frame are folded into one state for each touch, while the pointer event list keeps them
 * apart. The left mouse button and pointer 0 share one state, so either can be read through the
 * other.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "support/EngineTest.h"

using engine::Input;
using engine::InputEvent;
using engine::KeyCode;
using engine::PointerEvent;
using engine::PointerEventType;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using testing::ElementsAre;

namespace {

// "id:phase" for every touch of the frame, in touch order.
std::vector<std::string> TouchSummary() {
    // Indexed by the numeric value of TouchPhase, so the names must stay in the order of that
    // enum.
    static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::vector<std::string> summary;
    for (const Touch& touch : Input::GetTouches()) {
        summary.push_back(std::to_string(touch.fingerId) + ":" +
                          kPhases[static_cast<int>(touch.phase)]);
    }
    return summary;
}

class ScriptedInputTest : public testing_support::EngineTest {
protected:
    ScriptedInputTest() {
        auto source = std::make_unique<engine::ScriptedInputSource>();
        // The raw pointer has to be taken before the move below, which leaves the unique_ptr null.
        // The input system then owns the source, and the tests use this pointer to add to the
        // script.
        script = source.get();
        input = &GetEngine().AddSystem<engine::InputSystem>(std::move(source));
    }

    engine::ScriptedInputSource* script;
    engine::InputSystem* input;
};

TEST_F(ScriptedInputTest, TapIsDownHeldThenUpAndActsAsTheLeftButton) {
    // Nothing is scheduled for frame 2, which is what makes the touch Stationary there: held, but
    // with no new event.
    script->Press(1, 0, {100, 200}).Release(3, 0, {100, 200});

    Frames(1);
    EXPECT_THAT(TouchSummary(), ElementsAre("0:Began"));
    EXPECT_TRUE(Input::GetPointerDown(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), engine::Vector3(100, 200, 0));

    Frames(1);
    EXPECT_THAT(TouchSummary(), ElementsAre("0:Stationary"));
    EXPECT_FALSE(Input::GetPointerDown(0));
    EXPECT_TRUE(Input::GetPointer(0));

    Frames(1);
    // An ended touch is still listed in the frame of its release, so callers can see the phase. It
    // is gone one frame later.
    EXPECT_THAT(TouchSummary(), ElementsAre("0:Ended"));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetPointerUp(0));
}

TEST_F(ScriptedInputTest, DragReportsMovementSinceThePreviousFrame) {
    // Both moves fall in frame 2 and count as one step from (100, 100) to (150, 130), so the delta
    // is (50, 30) and the stop at (120, 100) does not show in the touch.
    script->Press(1, 0, {100, 100})
        .Move(2, 0, {120, 100})
        .Move(2, 0, {150, 130})
        .Release(4, 0, {160, 130});

    Frames(2);
    Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.position, Vector2(150, 130));
    EXPECT_EQ(touch.deltaPosition, Vector2(50, 30));
    EXPECT_EQ(Input::MousePosition(), engine::Vector3(150, 130, 0));

    // Frame 3 has no events. The delta must drop to zero here and not repeat the last movement.
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    Frames(1);
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Ended);
    // The release carries a new position, so the last 10 pixels, from 150 to 160, are reported
    // together with the Ended phase.
    EXPECT_EQ(touch.deltaPosition, Vector2(10, 0));
}

TEST_F(ScriptedInputTest, TwoFingersKeepTheirIdsAndPhases) {
    script->Press(1, 0, {10, 10})
        .Press(2, 1, {500, 500})
        .Move(3, 1, {520, 480})
        .Release(4, 0, {10, 10})
        .Release(5, 1, {520, 480});

    std::vector<std::vector<std::string>> frames;
    std::vector<int> touchCounts;
    // Five frames have events; the sixth shows that the list ends up empty.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        frames.push_back(TouchSummary());
        touchCounts.push_back(Input::TouchCount());
    }
    // In the fifth frame finger 1 is the only touch and so moves to the front of the list, but its
    // id stays 1. An index into the touches is therefore not a finger id.
    EXPECT_THAT(frames, ElementsAre(ElementsAre("0:Began"),                  //
                                    ElementsAre("0:Stationary", "1:Began"),  //
                                    ElementsAre("0:Stationary", "1:Moved"),  //
                                    ElementsAre("0:Ended", "1:Stationary"),  //
                                    ElementsAre("1:Ended"),                  //
                                    ElementsAre()));
    EXPECT_THAT(touchCounts, ElementsAre(1, 2, 2, 2, 1, 0));
}

TEST_F(ScriptedInputTest, PressAndReleaseInOneFrameAreBothSeen) {
    script->Press(1, 2, {30, 40}).Release(1, 2, {30, 40});

    Frames(1);
    EXPECT_TRUE(Input::GetPointerDown(2));
    EXPECT_TRUE(Input::GetPointerUp(2));
    // Down and up are both reported, but the held state is taken at the end of the frame and is
    // false.
    EXPECT_FALSE(Input::GetPointer(2));
    // A touch has one phase for each frame, so the later one wins and Began is never seen. Code
    // that must not miss such a tap can read the event list, which keeps both events in order.
    EXPECT_THAT(TouchSummary(), ElementsAre("2:Ended"));
    std::vector<PointerEventType> types;
    for (const PointerEvent& event : Input::GetPointerEvents()) {
        types.push_back(event.type);
    }
    EXPECT_THAT(types, ElementsAre(PointerEventType::Down, PointerEventType::Up));

    Frames(1);
    EXPECT_FALSE(Input::GetPointerDown(2));
    EXPECT_FALSE(Input::GetPointerUp(2));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(ScriptedInputTest, PointerDispatchGetsEveryFramesEvents) {
    std::vector<std::string> dispatched;
    // Records the frame number and the number of events in each call.
    input->SetPointerDispatch([&](const std::vector<PointerEvent>& events) {
        dispatched.push_back(std::to_string(engine::Time::FrameCount()) + ":" +
                             std::to_string(events.size()));
    });
    script->Press(2, 0, {1, 1}).Move(2, 0, {2, 2}).Cancel(3, 0);

    Frames(3);
    // The dispatch also runs in frame 1, with an empty list. Frame 2 passes the press and the move
    // separately, and frame 3 the cancel.
    EXPECT_THAT(dispatched, ElementsAre("1:0", "2:2", "3:1"));
    EXPECT_EQ(Input::GetPointerEvents().front().type, PointerEventType::Cancel);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(ScriptedInputTest, LeftMouseButtonIsTouchZero) {
    // The press comes as a mouse event and the move as pointer 0, yet they form one touch that
    // goes from Began to Moved to Ended.
    script->Schedule(1, InputEvent::MouseButton(true, 0, {5, 5}))
        .Move(2, 0, {9, 5})
        .Schedule(3, InputEvent::MouseButton(false, 0, {9, 5}));

    std::vector<std::vector<std::string>> frames;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        frames.push_back(TouchSummary());
    }
    EXPECT_THAT(frames, ElementsAre(ElementsAre("0:Began"), ElementsAre("0:Moved"),
                                    ElementsAre("0:Ended")));
    EXPECT_TRUE(Input::GetPointerUp(0));
}

TEST_F(ScriptedInputTest, KeysAndOtherMouseButtons) {
    // The script need not be written in frame order: the mouse button for frame 1 is added after
    // the entries for frame 2. Escape goes down and up within frame 2, so both edges must show in
    // that frame.
    script->KeyDown(1, KeyCode::F1)
        .KeyUp(2, KeyCode::F1)
        .KeyDown(2, KeyCode::Escape)
        .KeyUp(2, KeyCode::Escape)
        .Schedule(1, InputEvent::MouseButton(true, 1, {5, 6}));

    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));
    EXPECT_TRUE(Input::GetKey(KeyCode::F1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::TouchCount(), 0);  // only the left button is a touch
    EXPECT_EQ(Input::MousePosition(), engine::Vector3(5, 6, 0));

    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F1));
    EXPECT_FALSE(Input::GetKey(KeyCode::F1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // No release was scheduled, so button 1 is still held, while its down edge lasted for one
    // frame only.
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST_F(ScriptedInputTest, ScreenStartsAsAPhoneUntilTheSourceReports) {
    // The source reports its size in frame 2, so frame 1 still shows the default of 1080 by 1920
    // with a dpi of 0.
    script->SetScreen(2, 800, 600, 96.0f);
    Frames(1);
    EXPECT_EQ(engine::Screen::Width(), 1080);
    EXPECT_EQ(engine::Screen::Height(), 1920);
    EXPECT_EQ(engine::Screen::Dpi(), 0.0f);
    Frames(1);
    EXPECT_EQ(engine::Screen::Width(), 800);
    EXPECT_EQ(engine::Screen::Height(), 600);
    EXPECT_EQ(engine::Screen::Dpi(), 96.0f);
}

}  // namespace
