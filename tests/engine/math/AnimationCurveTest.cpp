/*
 * Evaluates animation curves at chosen times and compares the values with ones worked out by hand,
 * then checks how editing keeps the keys in order. Between two keys the curve is a cubic Hermite
 * segment, and outside the keys the wrap modes map the time back into their range. Edits report
 * the index at which a key ended up, or -1 when they were refused, and an index may change with
 * each edit.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include "engine/math/Scalar.h"

namespace engine {
namespace {

struct Sample {
    float time;
    float expected;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.Evaluate(s.time), s.expected, 1e-5f) << "at time " << s.time;
    }
}

// Three keys whose segments have different lengths and tangents.
AnimationCurve ThreeKeys() {
    // The key at time 3 comes first, so the constructor has to sort. The arguments are time,
    // value, incoming tangent and outgoing tangent.
    return AnimationCurve({Keyframe(3, 0.5f, 0, 0), Keyframe(0, 0, 0, 0), Keyframe(1, 1, 2, -1)});
}

TEST(AnimationCurveTest, HermiteBetweenKeysWithTangentsScaledBySegment) {
    // Segment 0..1: slopes 0 and 2, length 1. At s = 0.5: 0.5 * 1 - 0.125 * 2 = 0.25.
    // Segment 1..3: slopes -1 and 0, length 2. At s = 0.5: 0.5 * 1 + 0.125 * -2 + 0.5 * 0.5.
    // At s = 0.25 of segment 1..3: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625.
    ExpectSamples(ThreeKeys(), {{0, 0},
                                {1, 1},
                                {3, 0.5f},
                                {0.5f, 0.25f},
                                {2, 0.5f},
                                {1.5f, 0.84375f - 0.140625f * 2 + 0.15625f * 0.5f}});
}

TEST(AnimationCurveTest, FactoriesMakeLinesAndEases) {
    ExpectSamples(AnimationCurve::Linear(1, 2, 3, 6), {{1, 2}, {1.5f, 3}, {2.5f, 5}, {3, 6}});
    // The ease has flat ends and follows 3s^2 - 2s^3. Time 0.5 of 2 is s = 0.25, which gives
    // 0.1875 - 0.03125 = 0.15625.
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 2, 1),
                  {{0.5f, 0.15625f}, {1, 0.5f}, {1.5f, 0.84375f}});
    ExpectSamples(AnimationCurve::Constant(0, 4, 7), {{-1, 7}, {2, 7}, {9, 7}});
    // Equal start and end times leave no segment, so a single key remains.
    EXPECT_EQ(AnimationCurve::Linear(2, 5, 2, 9).length(), 1);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheLeftValue) {
    // An infinite tangent on either side of a segment is enough: the first segment has it on the
    // left key, the second on the right one. The value jumps exactly at the next key.
    AnimationCurve curve(
        {Keyframe(0, 1, 0, kInfinity), Keyframe(1, 3, 0, 0), Keyframe(2, 5, kInfinity, 0)});
    ExpectSamples(curve, {{0.3f, 1}, {0.99f, 1}, {1, 3}, {1.5f, 3}, {2, 5}});
}

TEST(AnimationCurveTest, WrapModesBeforeAndAfterTheKeys) {
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 1);
    // With no mode set, times outside the keys take the value of the nearest end.
    ExpectSamples(curve, {{-5, 0}, {0, 0}, {4, 1}, {100, 1}});

    curve.SetPreWrapMode(WrapMode::Loop);
    curve.SetPostWrapMode(WrapMode::Loop);
    // The range is 2 long and starts at 1. Time 3.5 wraps to 1.5 and gives 0.25; time -2 lies 3
    // before the start and wraps to 2, which gives 0.5.
    ExpectSamples(curve, {{3.5f, 0.25f}, {6, 0.5f}, {0.5f, 0.75f}, {-2, 0.5f}});

    curve.SetPreWrapMode(WrapMode::PingPong);
    curve.SetPostWrapMode(WrapMode::PingPong);
    // Every second pass runs backwards: 3.5 is 0.5 past the end and mirrors to 2.5, which gives
    // 0.75. Time 7 is 6 past the start and lands on the end key.
    ExpectSamples(curve, {{3.5f, 0.75f}, {5.5f, 0.25f}, {0.5f, 0.25f}, {7, 1}});

    curve.SetPostWrapMode(WrapMode::Clamp);
    // The two sides are independent: the time before the keys still uses PingPong.
    ExpectSamples(curve, {{3.5f, 1}, {0.5f, 0.25f}});
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(3), 0.0f);
    curve.AddKey(2, 4);
    // One key gives a range of length zero, which cannot be looped, so its value holds everywhere.
    curve.SetPostWrapMode(WrapMode::Loop);
    ExpectSamples(curve, {{-10, 4}, {2, 4}, {10, 4}});
}

TEST(AnimationCurveTest, KeysStaySortedThroughEdits) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    // The time is already taken, so the key is refused and the old value of 10 stays.
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    EXPECT_EQ(curve.keys()[1].value, 10.0f);

    // The key leaves index 0 for time 5, behind the keys at 1 and 2, and so ends up at index 2.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(5, 50)), 2);
    EXPECT_EQ(curve.keys().front().time, 1.0f);
    EXPECT_EQ(curve.keys().back().value, 50.0f);

    // Moving onto an occupied time keeps the old time but takes the new value.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 11)), 0);
    EXPECT_EQ(curve.keys()[0], Keyframe(1, 11));
    EXPECT_EQ(curve.MoveKey(7, Keyframe(0, 0)), -1);

    EXPECT_TRUE(curve.RemoveKey(1));
    EXPECT_FALSE(curve.RemoveKey(5));
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[1].time, 5.0f);
}

TEST(AnimationCurveTest, SetKeysSortsAndDropsRepeatedTimes) {
    AnimationCurve curve;
    // Of two keys with the same time the one given first is kept: the value at time 2 is 1, not 9.
    curve.SetKeys({Keyframe(2, 1), Keyframe(0, 5), Keyframe(2, 9)});
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0], Keyframe(0, 5));
    EXPECT_EQ(curve.keys()[1], Keyframe(2, 1));
    const AnimationCurve copy = curve;
    EXPECT_EQ(copy, curve);
}

}  // namespace
}  // namespace engine
