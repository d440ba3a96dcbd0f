/*
 * Tests the scalar helpers: wrapping, angles in degrees, interpolation, stepping, smooth damping,
 * rounding and approximate comparison. The damping functions carry their velocity from call to
 * call in a variable of the caller, so those tests run whole paths of frames and examine each
 * position. The rest are single calls with worked results, including zero lengths, reversed bounds
 * and numbers too large for an int.
 */
#include "engine/math/Scalar.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace engine {
namespace {

TEST(ScalarTest, WrapsAndBounces) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // For 2.5 in length 2, Repeat leaves 0.5, while PingPong has turned back at 2 and is at 1.5.
    // Negative input wraps upward, so -0.5 repeats as 1.5. A length of 0 gives 0.
    const Case cases[] = {
        {0.5f, 2, 0.5f, 0.5f}, {2.5f, 2, 0.5f, 1.5f}, {-0.5f, 2, 1.5f, 0.5f}, {4, 2, 0, 0},
        {3, 2, 1, 1},          {-3, 2, 1, 1},         {7, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Repeat(c.t, c.length), c.repeat) << c.t << " in " << c.length;
        EXPECT_FLOAT_EQ(PingPong(c.t, c.length), c.pingPong) << c.t << " in " << c.length;
    }
}

TEST(ScalarTest, AnglesGoTheShortWayRound) {
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    // Exactly half a turn is a tie, and it comes out positive.
    EXPECT_FLOAT_EQ(DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(DeltaAngle(720, -30), -30);
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360);
    // The amount is clamped to 1, so this is 350 plus the short way of 20. The result is not
    // wrapped back below 360.
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 2.0f), 370);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 50), 10);
}

TEST(ScalarTest, InterpolationClampsWhereItSays) {
    EXPECT_FLOAT_EQ(Lerp(2, 4, 1.5f), 4);
    EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 9), 1);
    // Equal ends would divide by zero, so 0 is returned.
    EXPECT_FLOAT_EQ(InverseLerp(3, 3, 3), 0);
    // With reversed bounds the result is the one passed as the minimum.
    EXPECT_FLOAT_EQ(Clamp(5.0f, 10.0f, 0.0f), 10.0f);
}

TEST(ScalarTest, MoveTowardsNeverPassesTheTarget) {
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(MoveTowards(10, 10, 3), 10);
    // A negative step moves away from the target.
    EXPECT_FLOAT_EQ(MoveTowards(5, 10, -1), 4);
}

// Steps a smooth damp from 0 toward 10 with the given frame times.
std::vector<float> DampedPath(const std::vector<float>& deltaTimes, float startVelocity,
                              float maxSpeed = kInfinity) {
    float value = 0.0f;
    float velocity = startVelocity;
    std::vector<float> path;
    for (float deltaTime : deltaTimes) {
        // The call updates velocity in place, and the next frame needs that updated value.
        value = SmoothDamp(value, 10.0f, velocity, 0.3f, deltaTime, maxSpeed);
        path.push_back(value);
    }
    return path;
}

TEST(ScalarTest, SmoothDampConvergesWithoutOvershoot) {
    // Both even paths last 3 seconds, ten times the smoothing time. The third mixes short frames
    // with ones far longer than the smoothing time.
    const std::vector<float> frames[] = {
        std::vector<float>(180, 1.0f / 60.0f),
        std::vector<float>(90, 1.0f / 30.0f),
        {0.016f, 0.1f, 0.5f, 0.02f, 1.0f, 0.033f, 0.25f, 2.0f, 0.016f, 0.5f},
    };
    for (const auto& deltaTimes : frames) {
        // A start velocity of 1000 would pass the target within one 1/60 second frame if nothing
        // held it back.
        for (float startVelocity : {0.0f, 40.0f, 1000.0f}) {
            const std::vector<float> path = DampedPath(deltaTimes, startVelocity);
            float previous = 0.0f;
            for (float value : path) {
                ASSERT_LE(value, 10.0f);
                ASSERT_GE(value, previous);
                previous = value;
            }
            EXPECT_NEAR(path.back(), 10.0f, 0.01f) << "start velocity " << startVelocity;
        }
    }
}

TEST(ScalarTest, SmoothDampRespectsMaxSpeedAndZeroTime) {
    // Sixty frames make one second, so a speed limit of 2 allows a distance of at most 2.
    const std::vector<float> limited = DampedPath(std::vector<float>(60, 1.0f / 60.0f), 0, 2);
    EXPECT_LE(limited.back(), 2.0f);
    EXPECT_GT(limited.back(), 1.0f);
    float velocity = 3.0f;
    // With no time passed, position and velocity must both stay exactly as they were.
    EXPECT_EQ(SmoothDamp(1.0f, 10.0f, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
    // The velocity is still 3 going in, so the zero afterwards shows that the call cleared it.
    EXPECT_FLOAT_EQ(SmoothDamp(1.0f, 1.0f, velocity, 0.0f, 0.02f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(ScalarTest, SmoothDampAngleCrossesTheWrap) {
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        angle = SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 1.0f / 60.0f);
        // From 350 the short way to 10 leads up to 370, and a path going down would fail at once.
        ASSERT_GE(angle, 350.0f);
    }
    EXPECT_NEAR(angle, 370.0f, 0.01f);
}

TEST(ScalarTest, RoundingHalvesToEvenAndSaturates) {
    EXPECT_EQ(RoundToInt(0.5f), 0);
    EXPECT_EQ(RoundToInt(1.5f), 2);
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(-1.5f), -2);
    EXPECT_EQ(RoundToInt(2.6f), 3);
    EXPECT_EQ(FloorToInt(-0.5f), -1);
    EXPECT_EQ(CeilToInt(-0.5f), 0);
    // Converting a float outside the int range is undefined in C++, so the helpers must clamp
    // first. NaN becomes 0.
    EXPECT_EQ(RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(CeilToInt(std::nanf("")), 0);
}

TEST(ScalarTest, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    // A gap of 0.5 passes at a million, while 0.001 fails at 1. Next to zero a purely relative
    // margin would vanish, so 1e-7 passing there needs an absolute one.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Approximately(0.0f, 1e-4f));
}

}  // namespace
}  // namespace engine
