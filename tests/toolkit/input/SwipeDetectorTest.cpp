/*
 * Checks which pointer movements count as swipes and which event they raise. A swipe is judged at
 * release from its distance, speed and angle, so a test picks the offset in pixels and the number
 * of frames in between. Each of the four events adds its name to one list, which shows both a
 * missing event and an extra one.
 */
#include "toolkit/input/SwipeDetector.h"

#include <string>
#include <vector>

#include "InputTest.h"

namespace {

using QvGameplay::SwipeDetector;

// Frames of 0.05 s: a release one frame after its press took 0.05 s.
class SwipeDetectorTest : public toolkit_test::InputTest {
protected:
    SwipeDetectorTest() : InputTest(0.05) {}

    void SetUp() override {
        swipes = engine::GameObject::Create("Swipes")->AddComponent<SwipeDetector>();
        Listen(swipes->m_onSwipeUp, "up");
        Listen(swipes->m_onSwipeDown, "down");
        Listen(swipes->m_onSwipeLeft, "left");
        Listen(swipes->m_onSwipeRight, "right");
        // Lets the detector start before the first press is scripted.
        Frames(1);
    }
    void Listen(engine::UiEvent<>& event, std::string name) {
        event.AddListener([this, name] { raised.push_back(name); });
    }
    // The press and the release each run one frame, so waiting frames - 1 in between puts the
    // release exactly that many frames after the press. The pointer jumps to its end position with
    // the release.
    void Swipe(engine::Vector2 from, engine::Vector2 by, int frames) {
        Press(0, from);
        Frames(frames - 1);
        Release(0, from + by);
    }

    SwipeDetector* swipes = nullptr;
    std::vector<std::string> raised;
};

struct SwipeCase {
    engine::Vector2 by;  // pixels
    int frames;          // from press to release
    const char* expected;
};

// 100 px in one frame is 100 / 0.05 = 2000 px/s and counts; over two frames it falls to 1000 px/s
// and does not. For a slanted swipe the nearest axis decides, as long as the angle to it is small
// enough: 35 degrees still passes, 45 does not.
TEST_F(SwipeDetectorTest, QuickLongStraightSwipesRaiseTheirEvent) {
    const SwipeCase cases[] = {
        {{100.0f, 0.0f}, 1, "left"},  // toward the right raises the left event
        {{-100.0f, 0.0f}, 1, "right"},  {{0.0f, 100.0f}, 1, "up"},
        {{0.0f, -100.0f}, 1, "down"},   {{100.0f, 40.0f}, 1, "left"},  // 22 degrees off
        {{100.0f, 0.0f}, 2, ""},                                       // 1000 px/s is too slow
        {{50.0f, 0.0f}, 1, ""},                                        // 1000 px/s and too short
        {{70.0f, 0.0f}, 1, ""},                                        // long enough but 1400 px/s
        {{100.0f, 100.0f}, 1, ""},       // exactly between two directions
        {{-70.0f, -100.0f}, 1, "down"},  // 35 degrees off down
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.by.x << "," << c.by.y << " in " << c.frames);
        raised.clear();
        Swipe({500.0f, 1000.0f}, c.by, c.frames);
        if (*c.expected) {
            EXPECT_EQ(raised, std::vector<std::string>{c.expected});
        } else {
            EXPECT_TRUE(raised.empty());
        }
    }
}

// 50 px over two frames is 500 px/s, which fails the default speed but meets the lowered one.
TEST_F(SwipeDetectorTest, ThresholdsAreSettings) {
    swipes->m_minSpeed = 500.0f;
    swipes->m_minDist = 30.0f;
    Swipe({500.0f, 1000.0f}, {0.0f, 50.0f}, 2);
    EXPECT_EQ(raised, std::vector<std::string>{"up"});
}

TEST_F(SwipeDetectorTest, ATapWithinOneFrameIsNoSwipe) {
    // Both events fall in the same frame, so distance and elapsed time are both zero and the speed
    // has no meaningful value.
    script->Press(Next(), 0, {500.0f, 1000.0f}).Release(Next(), 0, {500.0f, 1000.0f});
    Frames(1);
    EXPECT_TRUE(raised.empty());
}

}  // namespace
