/*
 * Steps the CoroutineUtils routines through frames of known length and checks which values they
 * report, when they finish and what they leave on their target. Starting a routine runs its first
 * step at once, so after n frames a running tween has taken n + 1 steps. Tests record values
 * through the per-step callback and count endings through CountFinished, which adds to the
 * fixture's m_finished. The expected numbers follow from the frame time divided by the duration.
 */
#include "toolkit/routines/CoroutineUtils.h"

#include <cmath>
#include <vector>

#include "RoutineTest.h"
#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/object/Objects.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace {

using QvGameplay::CoroutineUtils;
using Ease = QvGameplay::QvEase::Type;

class CoroutineUtilsTest : public toolkit_test::RoutineTest {};

// Ten frames of 0.2 s are far more than the 0.3 s wait, so only the time scale can hold the first
// delay back.
TEST_F(CoroutineUtilsTest, DelayStandsStillAtTimeScaleZeroButDelayRealtimeDoesNot) {
    engine::Time::SetTimeScale(0.0f);
    int realtime = 0;
    Start(CoroutineUtils::Delay(0.3f, CountFinished()));
    Start(CoroutineUtils::DelayRealtime(0.3f, [&realtime] { ++realtime; }));
    Frames(10);
    EXPECT_EQ(m_finished, 0);
    EXPECT_EQ(realtime, 1);
}

TEST_F(CoroutineUtilsTest, WaitFramesZeroCallsAtOnceAndOneCallsAFrameLater) {
    int zero = 0;
    Start(CoroutineUtils::WaitFrames(0, [&zero] { ++zero; }));
    Start(CoroutineUtils::WaitFrames(1, CountFinished()));
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(m_finished, 0);
    Frames(1);
    EXPECT_EQ(m_finished, 1);
}

// With 0.2 s frames and a duration of 0.5 s, progress runs 0.4, 0.8, then 1.2 clamped to 1, which
// gives x = 4, 8 and 10. The fourth step only writes the target and calls the finish callback.
TEST_F(CoroutineUtilsTest, MoveToStepsByFrameTimeThenSnapsToTargetOnItsFourthStep) {
    std::vector<float> xs;
    const engine::Vector3 target{10.0f, 0.0f, 0.0f};
    Start(CoroutineUtils::MoveTo(
        TweenedTransform(), {0.0f, 0.0f, 0.0f}, target, 0.5f, Ease::LINEAR,
        [&xs](engine::Vector3 p) { xs.push_back(p.x); }, CountFinished()));
    Frames(2);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_NEAR(xs[0], 4.0f, 1e-4f);
    EXPECT_NEAR(xs[1], 8.0f, 1e-4f);
    EXPECT_FLOAT_EQ(xs[2], 10.0f);
    EXPECT_EQ(m_finished, 0);

    // Moves the object away so that the last step's own write to the target can be seen; the step
    // callback is not called for it.
    TweenedTransform()->SetPosition({});
    Frames(1);
    EXPECT_EQ(m_finished, 1);
    EXPECT_EQ(xs.size(), 3u);
    EXPECT_EQ(TweenedTransform()->GetPosition(), target);
}

// A duration of zero does not divide by zero: the first step already reports the target, but the
// finish still comes one frame later.
TEST_F(CoroutineUtilsTest, ZeroDurationMoveAppliesTheTargetOnceThenSnaps) {
    std::vector<engine::Vector3> values;
    Start(CoroutineUtils::MoveTo(
        TweenedTransform(), {}, {1.0f, 2.0f, 3.0f}, 0.0f, Ease::IN_OUT_CIRC,
        [&values](engine::Vector3 p) { values.push_back(p); }, CountFinished()));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(m_finished, 0);
    Frames(1);
    EXPECT_EQ(m_finished, 1);
}

// Unlike the zero-duration move, the rotation needs no further frame to finish.
TEST_F(CoroutineUtilsTest, ZeroDurationRotateToEndsAtItsFirstStep) {
    Start(CoroutineUtils::RotateTo(TweenedTransform(), {0.0f, 90.0f, 0.0f}, 0.0f, Ease::LINEAR, {},
                                   CountFinished()));
    EXPECT_EQ(m_finished, 1);
    EXPECT_LT(engine::Angle(TweenedTransform()->GetRotation(), engine::Euler(0.0f, 90.0f, 0.0f)),
              1e-3f);
}

TEST_F(CoroutineUtilsTest, RotateReachesItsEndOnTheEighthStepAfterTheFirst) {
    SetFrameSeconds(0.25);
    // Lets one frame pass so that the new frame time is in force before the first step reads it.
    Frames(1);
    std::vector<engine::Vector3> angles;
    // Reaching the end takes eight frames of 0.25 s, 2 s in all, so the 0.5 works as a rate per
    // second and not as a duration.
    Start(CoroutineUtils::Rotate(
        TweenedTransform(), {0.0f, 90.0f, 0.0f}, 0.5f, Ease::IN_OUT_CIRC,
        [&angles](engine::Vector3 e) { angles.push_back(e); }, CountFinished()));
    Frames(7);
    EXPECT_EQ(m_finished, 0);
    EXPECT_EQ(angles.size(), 8u);
    Frames(1);
    EXPECT_EQ(m_finished, 1);
    EXPECT_LT(engine::Angle(TweenedTransform()->GetRotation(), engine::Euler(0.0f, 90.0f, 0.0f)),
              1e-3f);
    // A circular ease takes the square root of one minus a square, which is NaN once progress
    // passes its range.
    for (const engine::Vector3& e : angles)
        EXPECT_FALSE(std::isnan(e.y));
}

TEST_F(CoroutineUtilsTest, GraphicAlphaKeepsTheColourTakenWhenMade) {
    auto* image = m_object->AddComponent<engine::Image>();
    image->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    std::vector<float> alphas;
    engine::Routine fade = CoroutineUtils::LerpAlpha(
        engine::Ref<engine::Graphic>(image), 1.0f, 0.0f, 0.4f, Ease::LINEAR,
        [&alphas](float a) { alphas.push_back(a); }, CountFinished());
    // Changed between making and starting the routine: the red that is written below shows that
    // the colour is read when the routine is made, and only alpha changes from then on.
    image->SetColor(engine::Color::Green);
    Start(std::move(fade));
    EXPECT_EQ(image->GetColor(), engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
    Frames(3);
    // Progress is 0.5, then 1.0, then 1.5 clamped to 1. Reaching the duration exactly does not end
    // the loop, so the end value is reported twice.
    EXPECT_EQ(alphas, (std::vector<float>{0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(m_finished, 1);
}

TEST_F(CoroutineUtilsTest, CanvasGroupAlphaIsWrittenEachStep) {
    auto* group = m_object->AddComponent<engine::CanvasGroup>();
    Start(CoroutineUtils::LerpAlpha(engine::Ref<engine::CanvasGroup>(group), 1.0f, 0.0f, 0.4f,
                                    Ease::LINEAR, {}, CountFinished()));
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
    EXPECT_EQ(m_finished, 1);
}

// Progress reaches 1.2 on the third step. Without the clamp that is the value it ends on, as no
// closing write brings the float back to 1.
TEST_F(CoroutineUtilsTest, UnclampedOvershootingFloatEndsOnItsLastValue) {
    std::vector<float> values;
    Start(CoroutineUtils::LerpFloat(
        0.0f, 1.0f, 0.5f, [&values](float v) { values.push_back(v); }, CountFinished(),
        Ease::OUT_BACK, false));
    Frames(3);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_GT(values.back(), 1.0f);
    EXPECT_NEAR(values.back(), QvGameplay::QvEase::EaseOutBack(1.2f), 1e-5f);
    EXPECT_EQ(m_finished, 1);
}

// Each of the three routines has nothing to work on: a float tween without a callback, a null
// graphic and a transform destroyed under way. Each gives one warning and leaves m_finished alone.
TEST_F(CoroutineUtilsTest, AbsentOrDestroyedTargetsEndQuietlyWithoutCallbacks) {
    engine::ScopedLogCapture log;
    Start(CoroutineUtils::LerpFloat(0.0f, 1.0f, 0.5f, {}, CountFinished()));
    Start(CoroutineUtils::LerpAlpha(engine::Ref<engine::Graphic>(), 1.0f, 0.0f, 0.5f, Ease::LINEAR,
                                    {}, CountFinished()));
    engine::GameObject* doomed = engine::GameObject::Create("Doomed");
    Start(CoroutineUtils::ScaleTo(doomed->GetTransform(), {}, {2.0f, 2.0f, 2.0f}, 0.5f,
                                  Ease::LINEAR, {}, CountFinished()));
    // Destroyed after the routine has started, so the target vanishes between two steps.
    engine::DestroyImmediate(doomed);
    Frames(5);
    EXPECT_EQ(m_finished, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
}

}  // namespace
