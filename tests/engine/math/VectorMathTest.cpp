/*
 * Tests the vector helpers for ordinary results and for input with no direction or length, where a
 * plain formula would yield NaN. Angles are in degrees, and the signed ones are checked against
 * AngleAxis so that both agree on the direction of a positive turn. The stepping functions are run
 * over many frames, feeding each result into the next call, to show that they arrive without
 * passing the target.
 */
#include "engine/math/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/MathExpect.h"
#include "engine/math/Rotation.h"

namespace engine {
namespace {

using testing::VectorsNear;

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(VectorMathTest, DegenerateVectorsGiveZeroNotNaN) {
    EXPECT_EQ(Normalized(vec3::zero), vec3::zero);
    // A very short vector also counts as zero and is not scaled up to unit length.
    EXPECT_EQ(Normalized(Vector3(1e-7f, 0, 0)), vec3::zero);
    EXPECT_EQ(Normalized(vec2::zero), vec2::zero);
    EXPECT_EQ(Project(Vector3(1, 2, 3), vec3::zero), vec3::zero);
    EXPECT_EQ(ClampMagnitude(vec3::zero, 1.0f), vec3::zero);
    EXPECT_EQ(Angle(vec3::zero, vec3::forward), 0.0f);
    EXPECT_EQ(Perpendicular(vec3::zero), vec3::zero);
    EXPECT_TRUE(VectorsNear(Normalized(Vector3(0, 3, 4)), Vector3(0, 0.6f, 0.8f)));
}

TEST(VectorMathTest, AnglesInDegrees) {
    EXPECT_NEAR(Angle(vec3::forward, vec3::right), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(vec3::forward, vec3::back), 180.0f, 1e-4f);
    // The angle is 1e-4 radians. Its cosine rounds to 1 in float, so a plain acos would return 0.
    EXPECT_NEAR(Angle(Vector3(1, 0, 0), Vector3(1, 1e-4f, 0)), 0.0057296f, 1e-5f);
    EXPECT_NEAR(Angle(vec2::right, vec2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(vec3::forward, vec3::right, vec3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(vec3::right, vec3::forward, vec3::up), -90.0f, 1e-4f);
}

TEST(VectorMathTest, SignedAngleAgreesWithAngleAxis) {
    const Vector3 axis = Normalized(Vector3(1, 2, -1));
    // The start has to be at right angles to the axis, since only then is the angle between from
    // and to the full turn about the axis.
    const Vector3 from = Perpendicular(axis);
    for (float degrees : {-170.0f, -45.0f, 10.0f, 135.0f}) {
        const Vector3 to = AngleAxis(degrees, axis) * from;
        EXPECT_NEAR(SignedAngle(from, to, axis), degrees, 1e-3f);
    }
}

TEST(VectorMathTest, SlerpTurnsDirectionAndBlendsLength) {
    const Vector3 a = vec3::right * 2.0f;
    const Vector3 b = vec3::forward * 4.0f;
    // Halfway, the length is 3, between 2 and 4, and the direction is split evenly over x and z,
    // about 2.12 each.
    const float h = 3.0f / std::sqrt(2.0f);
    EXPECT_TRUE(VectorsNear(Slerp(a, b, 0.0f), a));
    EXPECT_TRUE(VectorsNear(Slerp(a, b, 1.0f), b));
    EXPECT_TRUE(VectorsNear(Slerp(a, b, 0.5f), Vector3(h, 0, h)));
    EXPECT_TRUE(VectorsNear(Slerp(a, b, 7.0f), b));
    // Twice the quarter turn from right to forward ends at left.
    EXPECT_TRUE(VectorsNear(SlerpUnclamped(vec3::right, vec3::forward, 2.0f), vec3::left, 1e-5f));
}

TEST(VectorMathTest, SlerpOfOppositeOrZeroVectorsStaysFinite) {
    const Vector3 middle = Slerp(vec3::right, vec3::left, 0.5f);
    EXPECT_TRUE(IsFinite(middle));
    EXPECT_NEAR(Magnitude(middle), 1.0f, 1e-5f);
    // Opposite vectors have no single plane to turn in, so any unit vector at right angles to them
    // is accepted.
    EXPECT_NEAR(Dot(middle, vec3::right), 0.0f, 1e-5f);
    // A zero vector has no direction to turn from, so only the length grows along the other
    // vector.
    EXPECT_TRUE(VectorsNear(Slerp(vec3::zero, Vector3(0, 2, 0), 0.5f), Vector3(0, 1, 0)));
}

TEST(VectorMathTest, ProjectionsAndReflection) {
    // The length of the second vector does not matter: 10 / 25 * 5 = 2.
    EXPECT_TRUE(VectorsNear(Project(Vector3(1, 2, 3), Vector3(0, 5, 0)), Vector3(0, 2, 0)));
    EXPECT_TRUE(VectorsNear(ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 5, 0)), Vector3(1, 0, 3)));
    EXPECT_TRUE(VectorsNear(Reflect(Vector3(1, -1, 0), vec3::up), Vector3(1, 1, 0)));
    // The vector is 5 long, so a limit of 2.5 halves it.
    EXPECT_TRUE(VectorsNear(ClampMagnitude(Vector3(0, 3, 4), 2.5f), Vector3(0, 1.5f, 2.0f)));
    EXPECT_TRUE(VectorsNear(ClampMagnitude(Vector3(0, 3, 4), 6.0f), Vector3(0, 3, 4)));
}

TEST(VectorMathTest, MoveTowardsStopsExactlyOnTheTarget) {
    const Vector3 target(3, 4, 0);
    Vector3 current = vec3::zero;
    // The target is 5 away. Four steps cover 4.8, and the fifth covers the remaining 0.2.
    for (int step = 0; step < 5; ++step) {
        const Vector3 next = MoveTowards(current, target, 1.2f);
        EXPECT_LE(Distance(current, next), 1.2f + 1e-5f);
        EXPECT_LE(Distance(next, target), Distance(current, target));
        current = next;
    }
    // Exact equality is intended, so that a caller can compare with the target to know it has
    // arrived.
    EXPECT_EQ(current, target);
    EXPECT_EQ(MoveTowards(Vector2(1, 1), Vector2(1, 1), 0.5f), Vector2(1, 1));
}

TEST(VectorMathTest, SmoothDampVectorArrivesWithoutPassing) {
    const Vector3 start(0, 0, 0);
    const Vector3 target(3, -4, 12);
    const std::vector<float> frames = {0.016f, 0.5f, 0.02f, 1.0f, 0.1f, 2.0f, 0.016f, 0.016f};
    // The second start velocity points straight at the target at a speed of 130, ten times the
    // distance per second.
    for (const Vector3& startVelocity : {vec3::zero, Vector3(30, -40, 120)}) {
        Vector3 current = start;
        Vector3 velocity = startVelocity;
        float previousDistance = Distance(start, target);
        for (int lap = 0; lap < 10; ++lap) {
            for (float deltaTime : frames) {
                current = SmoothDamp(current, target, velocity, 0.3f, deltaTime);
                ASSERT_TRUE(IsFinite(current));
                // The dot product turns positive once current lies beyond the plane through the
                // target at right angles to the path.
                ASSERT_LE(Dot(target - start, current - target), 0.0f);
                ASSERT_LE(Distance(current, target), previousDistance + 1e-5f);
                previousDistance = Distance(current, target);
            }
        }
        EXPECT_TRUE(VectorsNear(current, target, 1e-3f));
    }
}

}  // namespace
}  // namespace engine
