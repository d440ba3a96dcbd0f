/*
 * Checks the easing curves, which map progress from 0 to 1 onto an eased value. One test walks a
 * table of curves and checks both ends; a parameterized test compares chosen points with known
 * results. The last test covers Easing, which wraps either a named curve or an authored one behind
 * the same call.
 */
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;

namespace {

// Kept by hand: a new curve is not covered by the end checks until it is added here.
constexpr Ease kEvery[] = {
    Ease::Linear,      Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce, Ease::Flash,
};

// The ends are compared exactly, so a finished tween lands on its target without rounding error.
// Near the ends the tolerance must allow for steep curves: a circular one rises by about sqrt(2 *
// 1e-6), or 0.0014, within the first 1e-6, which still fits in 2e-3.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease : kEvery) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(engine::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::Evaluate(ease, 1.0f), 1.0f);
        // Continuous into the ends: no jump hidden by the exact end values.
        EXPECT_NEAR(engine::Evaluate(ease, 1e-6f), 0.0f, 2e-3f);
        EXPECT_NEAR(engine::Evaluate(ease, 1.0f - 1e-6f), 1.0f, 2e-3f);
    }
}

struct Point {
    Ease ease;
    float x;
    float expected;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Point.
// Failures then name the curve number and input instead of raw bytes.
void PrintTo(const Point& point, std::ostream* out) {
    *out << "ease " << static_cast<int>(point.ease) << " at " << point.x;
}

class EasePointTest : public testing::TestWithParam<Point> {};

TEST_P(EasePointTest, MatchesTheCurve) {
    EXPECT_NEAR(engine::Evaluate(GetParam().ease, GetParam().x), GetParam().expected, 1e-5f);
}

// In and out curves mirror each other, out(x) = 1 - in(1 - x), so pairs at one half add up to 1:
// InBounce 0.234375 and OutBounce 0.765625. Back and elastic curves overshoot, hence the values
// below 0 and above 1. InOutQuad at 0.25 gives 2 * 0.25 * 0.25 = 0.125.
INSTANTIATE_TEST_SUITE_P(
    Points, EasePointTest,
    testing::Values(Point{Ease::Linear, 0.3f, 0.3f}, Point{Ease::InSine, 0.5f, 0.2928932f},
                    Point{Ease::OutSine, 0.5f, 0.7071068f}, Point{Ease::InQuad, 0.5f, 0.25f},
                    Point{Ease::OutQuad, 0.5f, 0.75f}, Point{Ease::InOutQuad, 0.25f, 0.125f},
                    Point{Ease::InCubic, 0.5f, 0.125f}, Point{Ease::OutQuart, 0.5f, 0.9375f},
                    Point{Ease::InOutQuint, 0.75f, 0.984375f}, Point{Ease::InExpo, 0.5f, 0.03125f},
                    Point{Ease::OutExpo, 0.5f, 0.96875f}, Point{Ease::InCirc, 0.5f, 0.1339746f},
                    Point{Ease::InBack, 0.5f, -0.0876975f}, Point{Ease::OutBack, 0.5f, 1.0876975f},
                    Point{Ease::OutElastic, 0.5f, 1.015625f},
                    Point{Ease::InElastic, 0.5f, -0.015625f},
                    Point{Ease::OutBounce, 0.5f, 0.765625f}, Point{Ease::InBounce, 0.5f, 0.234375f},
                    // Every in-out curve passes its middle at one half.
                    Point{Ease::InOutSine, 0.5f, 0.5f}, Point{Ease::InOutCubic, 0.5f, 0.5f},
                    Point{Ease::InOutExpo, 0.5f, 0.5f}, Point{Ease::InOutCirc, 0.5f, 0.5f},
                    Point{Ease::InOutBack, 0.5f, 0.5f}, Point{Ease::InOutElastic, 0.5f, 0.5f},
                    Point{Ease::InOutBounce, 0.5f, 0.5f},
                    // The flash is home at the middle and flickers back once.
                    Point{Ease::Flash, 0.5f, 1.0f}, Point{Ease::Flash, 0.75f, 0.8f}));

// The authored line runs from (0, 0) to (1, 2), so 0.25 gives 0.5 and the end gives 2: authored
// curves are not forced to end at 1.
TEST(EaseTest, AnAuthoredCurveGivesItsOwnValues) {
    const engine::Easing easing(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
    EXPECT_FLOAT_EQ(easing(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(easing(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(engine::Easing(Ease::InQuad)(0.5f), 0.25f);
}

}  // namespace
