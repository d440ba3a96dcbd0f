/*
 * Checks the timing and end values of tweens on frames of 0.25 s. Each test starts tweens, runs
 * whole frames and compares the state with values worked out by hand, most of them exactly,
 * because the frame length is exact in binary. Progress is observed through the tweened objects,
 * through callbacks that fill local variables, and through the handle, which reports passes and
 * direction. Those locals are captured by reference, so they are declared before the tween that
 * writes to them.
 */
#include <ostream>
#include <vector>

#include "engine/math/MathExpect.h"
#include "engine/math/Rotation.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenTestSupport.h"

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;
using engine::Tweens;
using engine::Vector3;
using engine::testing::SameRotation;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::FloatEq;
using testing::Pointwise;

namespace {

class TweenValueTest : public tween_testing::TweenTest {};

TEST_F(TweenValueTest, EveryKindEndsExactlyOnItsTarget) {
    engine::Transform* mover = Make("Mover");
    engine::Transform* parent = Make("Parent");
    engine::Transform* child = Make("Child");
    parent->SetPosition({10, 0, 0});
    child->SetParent(parent, false);
    float number = 0.0f;
    // The getter and setter tweens below work on these locals and pass no object. The captured
    // variables must therefore live until the last frame has run.
    Color colour = Color::White;
    Color faded = Color::Red;
    int completions = 0;
    const auto count = [&completions] { ++completions; };

    // OutBack and InOutElastic overshoot their target on the way, so an exact end value shows that
    // the last step lands on the target itself.
    Tweens::MoveTo(mover, {1, 2, 3}, 0.6f).SetEase(Ease::OutBack).OnComplete(count);
    Tweens::MoveLocalTo(child, {0, 1, 0}, 0.6f).OnComplete(count);
    Tweens::ScaleTo(mover, {2, 3, 4}, 0.6f).SetEase(Ease::InOutElastic).OnComplete(count);
    Tweens::RotateTo(parent, engine::Euler(0, 90, 0), 0.6f).OnComplete(count);
    Tweens::RotateLocalEulerTo(child, {0, 0, 45}, 0.6f).OnComplete(count);
    Tweens::To<float>(
        nullptr, [&] { return number; }, [&](const float& v) { number = v; }, 7.5f, 0.6f)
        .OnComplete(count);
    Tweens::To<Color>(
        nullptr, [&] { return colour; }, [&](const Color& c) { colour = c; }, Color::Blue, 0.6f)
        .OnComplete(count);
    Tweens::FadeTo(
        nullptr, [&] { return faded; }, [&](const Color& c) { faded = c; }, 0.25f, 0.6f)
        .OnComplete(count);

    // 0.6 s is 2.4 frames: after two frames (0.5 s) nothing may be complete, and the third frame
    // (0.75 s) finishes all eight.
    Frames(2);
    EXPECT_EQ(completions, 0);
    Frames(2);
    EXPECT_EQ(completions, 8);
    EXPECT_EQ(mover->GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(mover->GetLocalScale(), Vector3(2, 3, 4));
    EXPECT_EQ(child->GetLocalPosition(), Vector3(0, 1, 0));
    EXPECT_TRUE(SameRotation(parent->GetRotation(), engine::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(child->GetLocalRotation(), engine::Euler(0, 0, 45)));
    EXPECT_EQ(number, 7.5f);
    EXPECT_EQ(colour, Color::Blue);
    // FadeTo changes alpha alone: red keeps its (1, 0, 0) while alpha goes from 1 to 0.25.
    EXPECT_EQ(faded, Color(1, 0, 0, 0.25f));
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

TEST_F(TweenValueTest, StepsFollowTheEaseFromTheFrameItIsMade) {
    engine::Transform* target = Make();
    std::vector<float> xs;
    Tweens::MoveTo(target, {1, 0, 0}, 1.0f).SetEase(Ease::InQuad).OnUpdate([&] {
        xs.push_back(target->GetPosition().x);
    });
    Frames(5);
    // InQuad squares the elapsed fraction: 0.25 gives 0.0625, 0.5 gives 0.25 and 0.75 gives
    // 0.5625. The first frame already advances by a full 0.25 s, and the fifth adds no entry
    // because the tween has ended.
    EXPECT_THAT(xs, ElementsAre(0.0625f, 0.25f, 0.5625f, 1.0f));
}

TEST_F(TweenValueTest, DelayWaitsAndTheStartIsReadWhenPlayingBegins) {
    engine::Transform* target = Make();
    Tweens::MoveTo(target, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(1);
    // Moved during the delay: a start read at creation would be 0, and the check after the third
    // frame would find 0.5 instead of 0.
    target->SetPosition({-1, 0, 0});
    Frames(1);  // the delay ends exactly here: the first step is of zero length
    EXPECT_EQ(target->GetPosition(), Vector3(-1, 0, 0));
    Frames(1);
    // Half of the way from -1 to 1, after 0.25 s of the 0.5 s.
    EXPECT_EQ(target->GetPosition(), Vector3(0, 0, 0));
}

TEST_F(TweenValueTest, UnscaledTweensRunWhileTheGameIsPaused) {
    engine::Transform* scaled = Make("Scaled");
    engine::Transform* real = Make("Real");
    // A scale of 0 stops scaled time altogether, so only the tween on unscaled time can move.
    engine::Time::SetTimeScale(0.0f);
    Tweens::MoveTo(scaled, {1, 0, 0}, 0.5f);
    Tweens::MoveTo(real, {1, 0, 0}, 0.5f).SetUnscaledTime();
    Frames(2);
    EXPECT_EQ(scaled->GetPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(real->GetPosition(), Vector3(1, 0, 0));
}

TEST_F(TweenValueTest, FromStartsAtTheGivenValueAndReturnsToTheCurrentOne) {
    engine::Transform* target = Make();
    target->SetLocalScale({2, 2, 2});
    Tweens::ScaleTo(target, {0, 0, 0}, 0.5f).From();
    // No frame has run yet: From writes the given value at once, so the object is not shown at its
    // old scale first.
    EXPECT_EQ(target->GetLocalScale(), Vector3(0, 0, 0));
    Frames(1);
    EXPECT_GT(target->GetLocalScale().x, 0.0f);
    Frames(1);
    EXPECT_EQ(target->GetLocalScale(), Vector3(2, 2, 2));
}

struct LoopCase {
    LoopType type;
    int count;
    // Where a frame falls on the border of two passes, Restart shows the start of the next pass
    // (0) and not the end of the last one. Only the final pass rests on its end.
    std::vector<float> values;  // after each frame of 0.25 s, 0.5 s per pass
    int completedLoops;
};

// GoogleTest finds this by argument lookup and uses it to describe the parameter; without it a
// failing case would be printed as raw bytes.
void PrintTo(const LoopCase& loop, std::ostream* out) {
    *out << "type " << static_cast<int>(loop.type) << ", " << loop.count << " passes";
}

class TweenLoopTest : public tween_testing::TweenTest,
                      public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, PassesRunInTheirDirection) {
    float value = 0.0f;
    std::vector<float> values;
    std::vector<float> fractions;
    // A real count is never negative, so -1 means that the completion callback did not run.
    int completedLoops = -1;
    // Declared apart from its assignment because the callbacks capture it by reference. They run
    // during Frames, when the finished chain has already been stored in it.
    TweenHandle handle;
    handle = Tweens::To<float>(
                 nullptr, [&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 0.5f)
                 .SetEase(Ease::Linear)
                 .SetLoops(GetParam().count, GetParam().type)
                 .OnUpdate([&] {
                     values.push_back(value);
                     fractions.push_back(handle.ElapsedDirectionalFraction());
                 })
                 .OnComplete([&] { completedLoops = handle.CompletedLoops(); });
    // Two frames more than expected values: an update after completion would make the lists differ
    // in length, which Pointwise rejects.
    Frames(static_cast<int>(GetParam().values.size()) + 2);
    EXPECT_THAT(values, Pointwise(FloatEq(), GetParam().values));
    EXPECT_EQ(completedLoops, GetParam().completedLoops);
    EXPECT_FALSE(handle.IsActive());
    // The tween runs from 0 to 1, so the value equals the directional fraction. Incremental passes
    // build on each other and go up to 3, where the two no longer match.
    if (GetParam().type != LoopType::Incremental) {
        EXPECT_THAT(fractions, Pointwise(FloatEq(), GetParam().values));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    testing::Values(LoopCase{LoopType::Restart, 2, {0.5f, 0.0f, 0.5f, 1.0f}, 2},
                    LoopCase{LoopType::Yoyo, 3, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}, 3},
                    LoopCase{LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f}, 2},
                    LoopCase{LoopType::Incremental, 3, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}, 3}));

TEST_F(TweenValueTest, InfiniteLoopsRunUntilKilledAndCountTheirPasses) {
    engine::Transform* target = Make();
    TweenHandle handle =
        Tweens::MoveTo(target, {1, 0, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    // 41 frames are 10.25 s, or 20.5 passes of 0.5 s. Twenty are complete, and the next one runs
    // forwards again because an even number came before it, so it stands at 0.5.
    Frames(41);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_EQ(handle.CompletedLoops(), 20);
    EXPECT_EQ(target->GetPosition(), Vector3(0.5f, 0, 0));
    EXPECT_FLOAT_EQ(handle.ElapsedDirectionalFraction(), 0.5f);
}

}  // namespace
