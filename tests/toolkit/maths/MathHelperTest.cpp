/*
 * Checks the maths helpers with fixed inputs: angle wrapping and clamping, directions,
 * interpolation, colour parsing and points on a circle. Angle and hex cases run through
 * parameterised tables, where adding a row adds a test; the rest are plain tests. Many cases sit
 * on a boundary, such as equal points, an empty list or a zero tolerance, because callers can
 * depend on the answer given there.
 */
#include "toolkit/maths/MathHelper.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"

namespace {

using engine::Vector3;
using QvGameplay::MathHelper;

// The function takes a single angle, so helpers with more parameters are wrapped below with those
// parameters fixed.
struct AngleCase {
    const char* name;
    float (*function)(float);
    float input;
    float expected;
};

class AngleFunctionTest : public testing::TestWithParam<AngleCase> {};

TEST_P(AngleFunctionTest, GivesTheWrappedOrClampedAngle) {
    EXPECT_NEAR(GetParam().function(GetParam().input), GetParam().expected, 1e-4f);
}

float Normalize(float angle) {
    return MathHelper::NormalizeAngle(angle);
}
float ClampNearZero(float angle) {
    return MathHelper::ClampAngle(angle, -10.0f, 10.0f);
}
// Rounds a turn about z to a multiple of 90 degrees. The extra std::round removes float noise: a z
// of 359.9999 becomes 360 and then wraps to 0, where it would otherwise miss an expected 0 by a
// full turn.
float RoundToQuarter(float angle) {
    const engine::Quaternion rounded =
        MathHelper::RoundRotation2D(engine::AngleAxis(angle, engine::vec3::forward), 90.0f);
    return MathHelper::NormalizeAngle(std::round(engine::EulerAngles(rounded).z));
}

// ClampAngle shifts its range by whole turns towards the angle. For 350 the range -10..10 becomes
// 350..370, so 350 stays; for -340 it becomes -370..-350, so the result is -350. The answer is not
// wrapped back to 0..360.
INSTANTIATE_TEST_SUITE_P(
    Cases, AngleFunctionTest,
    testing::Values(AngleCase{"NormalizeNegative", Normalize, -30.0f, 330.0f},
                    AngleCase{"NormalizeTwoTurns", Normalize, 720.0f, 0.0f},
                    AngleCase{"ClampKeepsAnAngleOfTheMovedRange", ClampNearZero, 350.0f, 350.0f},
                    AngleCase{"ClampLimitsToTheRange", ClampNearZero, 30.0f, 10.0f},
                    AngleCase{"ClampMovesTheRangeDown", ClampNearZero, -340.0f, -350.0f},
                    AngleCase{"RoundDown", RoundToQuarter, 44.0f, 0.0f},
                    AngleCase{"RoundUp", RoundToQuarter, 46.0f, 90.0f},
                    AngleCase{"HalfwayRoundsUp", RoundToQuarter, 45.0f, 90.0f},
                    AngleCase{"RoundPastAHalfTurn", RoundToQuarter, 200.0f, 180.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MathHelperTest, AnglesBetweenPointsAreSignedByTheirSide) {
    EXPECT_NEAR(MathHelper::AngleBetween({0, 0, 0}, {0, -1, 0}), -90.0f, 1e-4f);
    // The step is (-1, 1), up and to the left, which is 135 degrees from +x.
    EXPECT_NEAR(MathHelper::AngleBetween({1, 1, 0}, {0, 2, 0}), 135.0f, 1e-4f);
    EXPECT_EQ(MathHelper::AngleBetween({1, 1, 0}, {1, 1, 0}), 0.0f);
    // On the ground plane: the height difference does not count.
    EXPECT_NEAR(MathHelper::AngleBetween3D({0, 0, 0}, {0, 5, -2}), -90.0f, 1e-4f);
    EXPECT_NEAR(MathHelper::AngleBetween3D({0, 0, 0}, {1, 7, 1}), 45.0f, 1e-4f);
}

TEST(MathHelperTest, DegenerateInputGivesFiniteAnswers) {
    EXPECT_EQ(MathHelper::DirectionTo({2, 3, 4}, {2, 3, 4}), Vector3(0.0f));
    // With an empty key range there is nothing to divide by: a value before the key gives the
    // start value 5, a value on it gives the end value 9.
    EXPECT_EQ(MathHelper::KeyInterpolate(1.0f, 2.0f, 2.0f, 5.0f, 9.0f), 5.0f);
    EXPECT_EQ(MathHelper::KeyInterpolate(2.0f, 2.0f, 2.0f, 5.0f, 9.0f), 9.0f);
    // (5 - 2) / (8 - 2) = 0.5 of the way from 0 to 1.
    EXPECT_EQ(MathHelper::KeyInterpolate(5.0f, 2.0f, 8.0f, 0.0f, 1.0f), 0.5f);
    const Vector3 none = MathHelper::GetClosest({1, 1, 1}, std::vector<Vector3>{});
    // An empty list answers with negative infinity in x, y and z, so callers must check for it
    // before using the point.
    EXPECT_TRUE(std::isinf(none.x) && none.x < 0 && none.y == none.x && none.z == none.x);
    // The points at 1 and -1 are equally near; the earlier one in the list wins.
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, {{3, 0, 0}, {1, 0, 0}, {-1, 0, 0}}),
              Vector3(1, 0, 0));
}

TEST(MathHelperTest, MagnitudeIsCappedOnlyWhenLonger) {
    EXPECT_NEAR(glm::length(MathHelper::LimitMagnitude({30, 0, 0}, 10.0f)), 10.0f, 1e-5f);
    // The length is 5, below the limit, and the vector comes back exactly as given.
    EXPECT_EQ(MathHelper::LimitMagnitude({3, 4, 0}, 10.0f), Vector3(3, 4, 0));
    EXPECT_EQ(MathHelper::LongPower(3, 4), 81);
    EXPECT_EQ(MathHelper::LongPower(7, 0), 1);
    // 20 is twice the input range 0..10: clamping stops at the end of the output range, the
    // unclamped form runs on to 2.
    EXPECT_EQ(MathHelper::MapFloatClamped(20.0f, 0.0f, 10.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(MathHelper::MapFloatUnclamped(20.0f, 0.0f, 10.0f, 0.0f, 1.0f), 2.0f);
}

struct HexCase {
    const char* text;
    engine::Color32 expected;
};

class HexToColorTest : public testing::TestWithParam<HexCase> {};

// Comparing as bytes avoids depending on the rounding of the float channels.
TEST_P(HexToColorTest, ParsesEveryFormOrGivesZeros) {
    EXPECT_EQ(MathHelper::HexToColor(GetParam().text).ToColor32(), GetParam().expected);
}

// Short forms double each digit: F80 reads as FF 88 00, or 255, 136, 0, and a fourth digit 8 gives
// an alpha of 136. Without alpha digits the alpha is 255. Unreadable text, a wrong length or a
// leading hash gives zeros, with an alpha of 0 too.
INSTANTIATE_TEST_SUITE_P(Forms, HexToColorTest,
                         testing::Values(HexCase{"F80", {255, 136, 0, 255}},
                                         HexCase{"F808", {255, 136, 0, 136}},
                                         HexCase{"12ab3C", {0x12, 0xab, 0x3c, 255}},
                                         HexCase{"12AB3C40", {0x12, 0xab, 0x3c, 0x40}},
                                         HexCase{"Orange", {255, 165, 0, 255}},
                                         HexCase{"12AB3", {0, 0, 0, 0}},
                                         HexCase{"GG0000", {0, 0, 0, 0}}, HexCase{"", {0, 0, 0, 0}},
                                         HexCase{"#FF0000", {0, 0, 0, 0}}));

TEST(MathHelperTest, ColoursRoundTripThroughHex) {
    const engine::Color colour = engine::Color::FromBytes(0x12, 0xAB, 0x3C, 0x40);
    EXPECT_EQ(MathHelper::ColorToHex(colour), "12AB3C40");
    EXPECT_TRUE(MathHelper::AreColoursEqual(MathHelper::HexToColor(MathHelper::ColorToHex(colour)),
                                            colour, 1e-4f));
    // The comparison with the tolerance is strict, so even a colour and itself differ at a
    // tolerance of 0.
    EXPECT_FALSE(MathHelper::AreColoursEqual(colour, colour, 0.0f));
}

TEST(MathHelperTest, RandomColoursStayInTheirBand) {
    for (int i = 0; i < 50; ++i) {
        const engine::Color colour = MathHelper::MakeRandomColour();
        const float max = std::max({colour.r, colour.g, colour.b});
        const float min = std::min({colour.r, colour.g, colour.b});
        EXPECT_GE(max, 0.8f - 1e-5f);
        // (max - min) / max is the HSV saturation; the bound on max above keeps the divisor away
        // from zero.
        EXPECT_GE((max - min) / max, 0.5f - 1e-4f);
        EXPECT_LE((max - min) / max, 0.8f + 1e-4f);
        EXPECT_EQ(colour.a, 1.0f);
    }
}

TEST(MathHelperTest, CirclePointsAndTurnsFollowTheirPlane) {
    const Vector3 centre{1, 2, 3};
    // The default radius is 1, so a quarter turn from +x lands at (1, 3).
    const Vector3 onCircle = MathHelper::PointOnCircle(centre, engine::kPi / 2);
    EXPECT_NEAR(onCircle.x, 1.0f, 1e-5f);
    EXPECT_NEAR(onCircle.y, 3.0f, 1e-5f);
    EXPECT_NEAR(MathHelper::AngleOnCircle(centre, onCircle), engine::kPi / 2, 1e-5f);
    const Vector3 onGround = MathHelper::PointOnCircle3D(centre, engine::kPi / 2);
    EXPECT_NEAR(onGround.z, 4.0f, 1e-5f);
    // The ground version sets y to 0 instead of taking the centre's height of 2, and the angle
    // read back below ignores that difference.
    EXPECT_EQ(onGround.y, 0.0f);
    EXPECT_NEAR(MathHelper::AngleOnCircle3D(centre, onGround), engine::kPi / 2, 1e-5f);
    const Vector3 turned = MathHelper::RotateDirectionByAngle({1, 0, 0}, 90.0f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-5f);
    // True turns the vector a quarter clockwise, false the other way.
    EXPECT_EQ(MathHelper::PerpendicularVector2D({1, 2, 0}, true), Vector3(2, -1, 0));
    EXPECT_EQ(MathHelper::PerpendicularVector2D({1, 2, 0}, false), Vector3(-2, 1, 0));
}

}  // namespace
