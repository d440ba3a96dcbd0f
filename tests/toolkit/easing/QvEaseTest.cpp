/*
 * Checks the easing functions that are looked up by type or made from an authored curve. A table
 * gives each curve's value at one half, and the tests walk it to check the end points, the
 * midpoint and inputs outside 0 to 1. Lookups that have no curve to offer fall back to the linear
 * one.
 */
#include "toolkit/easing/QvEase.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using QvGameplay::QvEase;
using EaseType = QvEase::Type;

// The table's values can be checked against each other: an IN curve and its OUT partner add up to
// 1, as with 0.2928932 + 0.7071068 for sine, and the IN_OUT curves pass through 0.5.
struct Midpoint {
    EaseType type;
    float atHalf;
};

// Every curve at x = 0.5; Back and Elastic show their overshoot.
const Midpoint kMidpoints[] = {
    {EaseType::LINEAR, 0.5f},           {EaseType::IN_SINE, 0.2928932f},
    {EaseType::OUT_SINE, 0.7071068f},   {EaseType::IN_OUT_SINE, 0.5f},
    {EaseType::IN_BACK, -0.0876975f},   {EaseType::OUT_BACK, 1.0876975f},
    {EaseType::IN_OUT_BACK, 0.5f},      {EaseType::IN_QUAD, 0.25f},
    {EaseType::OUT_QUAD, 0.75f},        {EaseType::IN_OUT_QUAD, 0.5f},
    {EaseType::IN_CUBIC, 0.125f},       {EaseType::OUT_CUBIC, 0.875f},
    {EaseType::IN_OUT_CUBIC, 0.5f},     {EaseType::IN_QUART, 0.0625f},
    {EaseType::OUT_QUART, 0.9375f},     {EaseType::IN_OUT_QUART, 0.5f},
    {EaseType::IN_QUINT, 0.03125f},     {EaseType::OUT_QUINT, 0.96875f},
    {EaseType::IN_OUT_QUINT, 0.5f},     {EaseType::IN_EXPO, 0.03125f},
    {EaseType::OUT_EXPO, 0.96875f},     {EaseType::IN_OUT_EXPO, 0.5f},
    {EaseType::IN_CIRC, 0.1339746f},    {EaseType::OUT_CIRC, 0.8660254f},
    {EaseType::IN_OUT_CIRC, 0.5f},      {EaseType::IN_ELASTIC, -0.015625f},
    {EaseType::OUT_ELASTIC, 1.015625f}, {EaseType::IN_OUT_ELASTIC, 0.5f},
    {EaseType::IN_BOUNCE, 0.234375f},   {EaseType::OUT_BOUNCE, 0.765625f},
    {EaseType::IN_OUT_BOUNCE, 0.5f},    {EaseType::NONE, 0.5f},
};

TEST(QvEaseTest, EveryCurveRunsFromZeroToOneThroughItsMidpoint) {
    for (const Midpoint& curve : kMidpoints) {
        SCOPED_TRACE(static_cast<int>(curve.type));
        const QvEase::EaseFunction ease = QvEase::GetEase(curve.type);
        EXPECT_NEAR(ease(0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(ease(0.5f), curve.atHalf, 1e-5f);
        EXPECT_NEAR(ease(1.0f), 1.0f, 1e-5f);
    }
}

// A stricter comparison than the 1e-5 above, which would let a slightly scaled curve pass. The
// values are 2 to the power -5 = 0.03125 and 1 - 0.03125 = 0.96875.
TEST(QvEaseTest, ExpoMidpointsAreExact) {
    EXPECT_FLOAT_EQ(QvEase::GetEase(EaseType::OUT_EXPO)(0.5f), 0.96875f);
    EXPECT_FLOAT_EQ(QvEase::GetEase(EaseType::IN_EXPO)(0.5f), 0.03125f);
}

TEST(QvEaseTest, UnknownTypeIsLinear) {
    // Tried at 0.3 because at 0.5 the IN_OUT curves would give the linear answer as well.
    EXPECT_FLOAT_EQ(QvEase::GetEase(static_cast<EaseType>(99))(0.3f), 0.3f);
}

// Guards against roots of negative numbers: a circular curve built on 1 - x * x gets -0.5625 at x
// = 1.25. Only NaN is ruled out here; the values themselves are left open.
TEST(QvEaseTest, NoCurveIsNaNOutsideTheUnitRange) {
    for (const Midpoint& curve : kMidpoints) {
        const QvEase::EaseFunction ease = QvEase::GetEase(curve.type);
        for (const float x : {-1.0f, -0.25f, 1.25f, 2.0f}) {
            EXPECT_FALSE(std::isnan(ease(x))) << static_cast<int>(curve.type) << " at " << x;
        }
    }
}

TEST(QvEaseTest, AuthoredCurveIsEvaluatedAndAbsentCurveIsLinear) {
    // The curve ends at 2 rather than 1, so 0.25 gives 0.5 and shows that authored values are
    // passed on unscaled.
    const auto curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(QvEase::GetEase(curve)(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(QvEase::GetEase(std::nullopt)(0.25f), 0.25f);
}

}  // namespace
