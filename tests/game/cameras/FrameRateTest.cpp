/*
 * Covers how the physics step adapts to a slow device and how the frame rate is shown on screen.
 * The tests set a fixed frame length, run a number of frames and read the resulting step or label;
 * the formula and the number format are also checked directly, without a scene. Frame length and
 * time scale are set apart, so a frozen game can still be measured.
 */
#include <gmock/gmock.h>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/cameras/FrameCounterWidget.h"
#include "game/cameras/PerformanceChecker.h"
#include "support/EngineTest.h"

namespace {

struct StepCase {
    double framesPerSecond;
    double seconds;
    float timeScale;
    float expectedStep;
};

// GoogleTest finds this by its name and parameter types and uses it to describe a case, instead of
// printing the struct's raw bytes.
void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.framesPerSecond << " fps for " << c.seconds << " s at time scale " << c.timeScale;
}

class FixedStepTable : public testing_support::EngineTest,
                       public testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTable, FollowsTheAverageFrameRateOfTheLastFiveSeconds) {
    const StepCase& c = GetParam();
    SetFrameSeconds(1.0 / c.framesPerSecond);
    engine::GameObject::Create("Checker")->AddComponent<PerformanceChecker>();
    engine::Time::SetTimeScale(c.timeScale);
    // Seconds become whole frames: 6 s at 24 frames a second are 144 frames, past the five-second
    // window, while 4.9 s at 10 are 49, just short of it.
    Frames(static_cast<int>(c.seconds * c.framesPerSecond));
    EXPECT_NEAR(engine::Time::FixedDeltaTime(), c.expectedStep, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    SteadyRates, FixedStepTable,
    testing::Values(StepCase{20, 6, 1, 0.04f}, StepCase{30, 6, 1, 0.02f},
                    StepCase{24, 6, 1, 0.024f}, StepCase{10, 6, 1, 0.08f},
                    StepCase{60, 6, 1, 0.02f},
                    // The first five seconds keep the standard step whatever the rate.
                    StepCase{10, 4.9, 1, 0.02f}, StepCase{20, 4.9, 1, 0.02f},
                    // A frozen time scale (the tutorial) does not hide a slow device.
                    StepCase{20, 6, 0, 0.04f}));

TEST(PerformanceCheckerStep, MatchesTheSlowRateFormula) {
    EXPECT_FLOAT_EQ(PerformanceChecker::TimeStepForFrameRate(1), 0.116f);
    EXPECT_FLOAT_EQ(PerformanceChecker::TimeStepForFrameRate(24), 0.024f);
    EXPECT_FLOAT_EQ(PerformanceChecker::TimeStepForFrameRate(25), 0.02f);
    EXPECT_FLOAT_EQ(PerformanceChecker::TimeStepForFrameRate(0), 0.02f);
}

class FrameCounterTest : public testing_support::EngineTest {};

TEST_F(FrameCounterTest, ShowsTheAverageRateAndSkipsFramesOfNoLength) {
    engine::GameObject* label = engine::GameObject::Create("Fps");
    engine::Text* text = label->AddComponent<engine::Text>();
    label->AddComponent<FrameCounterWidget>();
    SetFrameSeconds(0.02);
    Frames(40);
    EXPECT_EQ(text->GetText(), "FPS: 50");
    // A frame of no length has no rate, since one divided by its length is infinite; the label
    // must keep its last value.
    SetFrameSeconds(0.0);
    Frames(3);
    EXPECT_EQ(text->GetText(), "FPS: 50");
    SetFrameSeconds(0.04);
    // Thirty frames of 0.04 s are 1.2 s, long enough for the earlier rate of 50 to drop out of the
    // average.
    Frames(30);
    EXPECT_EQ(text->GetText(), "FPS: 25");
}

TEST(FrameCounterFormat, WritesAtMostTwoDecimalsWithoutNeedlessZeros) {
    EXPECT_EQ(FrameCounterWidget::FormatHashPattern(50.0), "50");
    EXPECT_EQ(FrameCounterWidget::FormatHashPattern(29.97), "29.97");
    EXPECT_EQ(FrameCounterWidget::FormatHashPattern(12.3049), "12.3");
    EXPECT_EQ(FrameCounterWidget::FormatHashPattern(59.996), "60");
    EXPECT_EQ(FrameCounterWidget::FormatHashPattern(0.5), ".5");
    EXPECT_EQ(FrameCounterWidget::FormatHashPattern(0.0), "");
}

}  // namespace
