/*
 * Runs the engine for a set number of frames and checks what its clock, its pause, focus and quit
 * paths and its session id report. The fixture hands 0.05 s to EngineTest as the frame length, and
 * the tests advance with Frames or with the engine's own Run. Recorder components write their
 * callbacks into a shared CallLog, so the order across objects can be compared. The last test
 * needs no engine and swaps the source of the wall clock instead.
 */
#include "engine/runtime/Application.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Time;
using testing::ElementsAre;
using testing_support::CallLog;
using testing_support::Recorder;

namespace {

class FrameTest : public testing_support::EngineTest {
protected:
    FrameTest() : EngineTest(0.05) {}

    // Returns the running total of the engine, not the steps of these frames alone, so callers
    // compare against an earlier total.
    std::uint64_t FixedStepsAfter(int frames) {
        Frames(frames);
        return GetEngine().GetTime().fixedStepCount;
    }
    CallLog log;
};

TEST_F(FrameTest, FixedStepsFollowTheAccumulator) {
    // 0.05 s frames over a 0.02 s step: 2, 3, 2, 3 ... steps (cumulative 2, 5, 7, 10).
    std::vector<std::uint64_t> cumulative;
    for (int i = 0; i < 4; ++i) {
        cumulative.push_back(FixedStepsAfter(1));
    }
    EXPECT_THAT(cumulative, ElementsAre(2, 5, 7, 10));
    EXPECT_FLOAT_EQ(Time::FixedTime(), 0.2f);
}

TEST_F(FrameTest, FixedStepIsReadAtEveryStepAndCapped) {
    Time::SetFixedDeltaTime(0.01f);
    EXPECT_EQ(FixedStepsAfter(1), 5u);
    // A 1 s frame would need about 100 steps of 0.01 s, so the cap decides; the 5 steps of the
    // first frame stay in the total.
    SetFrameSeconds(1.0);
    EXPECT_EQ(FixedStepsAfter(1), 5u + GetEngine().GetTime().maximumFixedStepsPerFrame);
}

TEST_F(FrameTest, TimeScaleScalesDeltaAndZeroStopsFixedSteps) {
    Time::SetTimeScale(0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.025f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.05f);
    Time::SetTimeScale(0.0f);
    const std::uint64_t steps = GetEngine().GetTime().fixedStepCount;
    EXPECT_EQ(FixedStepsAfter(10), steps);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    // One frame at half scale and ten at scale zero make eleven frames of 0.05 s, and the unscaled
    // clocks count them in full.
    EXPECT_NEAR(Time::UnscaledTime(), 0.55f, 1e-5f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.55f, 1e-5f);
}

TEST_F(FrameTest, ApplicationEventsOnlyOnRealTransitions) {
    GameObject::Create("a")->AddComponent<Recorder>(&log, "a");
    Frames(1);
    log.Clear();
    // A fresh engine is already unpaused and focused, so these two calls change nothing and must
    // stay silent.
    GetEngine().SetPaused(false);
    GetEngine().SetFocused(true);
    EXPECT_TRUE(log.calls.empty());
    GetEngine().SetPaused(true);
    GetEngine().SetPaused(true);
    GetEngine().SetPaused(false);
    GetEngine().SetFocused(false);
    EXPECT_THAT(log.calls, ElementsAre("a.Pause(true)", "a.Pause(false)", "a.Focus(false)"));
}

TEST_F(FrameTest, QuitEndsTheRunWithQuitCallbacksThenTeardown) {
    struct Quitter : Recorder {
        using Recorder::Recorder;
        void Update() override {
            Recorder::Update();
            engine::Application::Quit(3);
        }
    };
    GameObject::Create("a")->AddComponent<Recorder>(&log, "a");
    GameObject::Create("q")->AddComponent<Quitter>(&log, "q");
    EXPECT_EQ(GetEngine().Run(100), 3);
    EXPECT_EQ(Time::FrameCount(), 1u);
    EXPECT_TRUE(engine::Application::IsQuitting());
    // The last six calls are two quit callbacks followed by disable and destroy per object, which
    // shows that both objects hear of the quit before either is torn down.
    const std::vector<std::string> tail(log.calls.end() - 6, log.calls.end());
    EXPECT_THAT(tail, ElementsAre("a.Quit", "q.Quit", "a.OnDisable", "a.OnDestroy", "q.OnDisable",
                                  "q.OnDestroy"));
}

TEST_F(FrameTest, AnalyticsSessionIdIsFixedForTheRun) {
    const std::uint64_t id = engine::Application::AnalyticsSessionId();
    EXPECT_NE(id, 0u);
    Frames(3);
    EXPECT_EQ(engine::Application::AnalyticsSessionId(), id);
}

TEST_F(FrameTest, RunStopsAfterMaxFrames) {
    EXPECT_EQ(GetEngine().Run(7), 0);
    EXPECT_EQ(Time::FrameCount(), 7u);
}

TEST(WallClockTest, SourceIsReplaceable) {
    engine::WallClock::SetSource([] { return std::int64_t{1234567890123}; });
    EXPECT_EQ(engine::WallClock::NowMilliseconds(), 1234567890123);
    // Null brings back a real clock; the bound is above the fake value, so a source that stayed in
    // place would fail here.
    engine::WallClock::SetSource(nullptr);
    EXPECT_GT(engine::WallClock::NowMilliseconds(), 1600000000000);
}

}  // namespace
