/*
 * Pins down the rotation conventions and the edge cases of the quaternion helpers. Results are
 * mostly judged by what a rotation does, through SameRotation or by turning a vector, because q
 * and -q are equally valid answers. Euler angles are in degrees and are applied in the order z, x,
 * y; the later tests use Euler to state the rotations they expect. Zero quaternions, zero
 * directions and opposite directions have defined results here, which callers may depend on.
 */
#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

#include "engine/math/MathExpect.h"
#include "engine/math/Random.h"
#include "engine/math/VectorMath.h"

namespace engine {
namespace {

using testing::SameAngles;
using testing::SameRotation;
using testing::VectorsNear;

struct TurnCase {
    Quaternion rotation;
    Vector3 input;
    Vector3 expected;
};

TEST(RotationTest, TurnsVectorsTheEngineWay) {
    // With Euler(0, 90, 90), z first turns up to left, and y then turns left to forward. The last
    // two rows show that the axis need not have unit length, and that a zero axis gives no turn.
    const TurnCase cases[] = {
        {Euler(0, 90, 0), vec3::forward, vec3::right},
        {Euler(90, 0, 0), vec3::forward, vec3::down},
        {Euler(0, 0, 90), vec3::right, vec3::up},
        {Euler(-90, 0, 0), vec3::forward, vec3::up},
        // Z turns first, then X, then Y.
        {Euler(0, 90, 90), vec3::up, vec3::forward},
        {Euler(90, 90, 0), vec3::right, vec3::back},
        {Euler(Vector3(0, 180, 0)), vec3::right, vec3::left},
        {AngleAxis(90, vec3::up), vec3::forward, vec3::right},
        {AngleAxis(90, Vector3(0, 5, 0)), vec3::forward, vec3::right},
        {AngleAxis(45, vec3::zero), vec3::forward, vec3::forward},
    };
    for (const TurnCase& c : cases) {
        EXPECT_TRUE(VectorsNear(c.rotation * c.input, c.expected));
    }
}

struct EulerCase {
    Vector3 input;
    Vector3 expected;
};

TEST(RotationTest, EulerAnglesReadBackCanonicalAngles) {
    // Angles come back between 0 and 360 with x within 90 degrees of level, so -30 reads as 330
    // and (100, 0, 0) as (80, 180, 180), which is the same rotation. With x at 90, y and z turn
    // about the same line: 30 and 10 fold into y = 20. With x at -90 they add instead, so 0 and 45
    // give 45.
    const EulerCase cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, 0}, {0, 0, 0}},
        {{-30, -60, -90}, {330, 300, 270}},
        {{0, 720, 0}, {0, 0, 0}},
        {{359.5f, 0, 0}, {359.5f, 0, 0}},
        {{45, 180, 90}, {45, 180, 90}},
        {{100, 0, 0}, {80, 180, 180}},
        {{89.9f, 10, 20}, {89.9f, 10, 20}},
        // Gimbal lock: z folds into y.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 10}, {90, 20, 0}},
        {{-90, 0, 45}, {270, 45, 0}},
    };
    for (const EulerCase& c : cases) {
        const Vector3 angles = EulerAngles(Euler(c.input));
        EXPECT_TRUE(SameAngles(angles, c.expected, 0.02f))
            << "input " << c.input.x << ", " << c.input.y << ", " << c.input.z;
        // SameAngles ignores whole turns, so the range of the angles has to be checked separately.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(angles[axis], 0.0f);
            EXPECT_LT(angles[axis], 360.0f);
        }
    }
}

TEST(RotationTest, EulerAnglesRoundTripAnyRotation) {
    Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        const Quaternion q = Random::RotationUniform();
        const Vector3 angles = EulerAngles(q);
        // The angles may rebuild -q instead of q, so the rotations are compared and not the
        // components.
        ASSERT_TRUE(SameRotation(Euler(angles), q, 0.02f)) << "draw " << i;
        ASSERT_TRUE(angles.x <= 90.0f || angles.x >= 270.0f) << angles.x;
    }
}

TEST(RotationTest, EulerAnglesOfZeroQuaternionIsZero) {
    // A zero quaternion describes no rotation, yet the result must be exact zeros and not NaN.
    EXPECT_EQ(EulerAngles(Quaternion(0, 0, 0, 0)), vec3::zero);
}

TEST(RotationTest, LookRotationTurnsForwardOntoTheDirection) {
    EXPECT_TRUE(SameRotation(LookRotation(vec3::right), Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(LookRotation(vec3::back), Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(LookRotation(vec3::up), Euler(-90, 0, 0)));
    // Facing forward with up pointing down is a half roll about z.
    EXPECT_TRUE(SameRotation(LookRotation(vec3::forward, vec3::down), Euler(0, 0, 180)));
    EXPECT_TRUE(SameRotation(LookRotation(vec3::zero), quat::identity));
    // Only the facing direction is checked here, which leaves the roll open.
    EXPECT_TRUE(VectorsNear(LookRotation(vec3::down) * vec3::forward, vec3::down));
}

TEST(RotationTest, LookRotationKeepsUpAsCloseAsItCan) {
    const Vector3 forward(1, 0, 1);
    const Vector3 up(0, 1, 1);
    const Quaternion q = LookRotation(forward, up);
    const Vector3 turnedUp = q * vec3::up;
    EXPECT_TRUE(VectorsNear(q * vec3::forward, Normalized(forward)));
    // The cross product is normal to the plane of forward and up, so a zero dot puts the turned up
    // in that plane. The next check then picks the side nearer to the requested up.
    EXPECT_NEAR(Dot(turnedUp, Cross(forward, up)), 0.0f, 1e-5f);
    EXPECT_GT(Dot(turnedUp, up), 0.0f);
}

TEST(RotationTest, FromToRotationTurnsOneDirectionOntoTheOther) {
    // Lengths do not matter. For opposite directions many axes are equally good, so only the place
    // where the vector lands is checked.
    const std::pair<Vector3, Vector3> cases[] = {
        {vec3::forward, vec3::right},
        {vec3::right, Vector3(1, 1, 0)},
        {Vector3(0, 0, 3), Vector3(0, 2, 0)},
        {vec3::forward, vec3::back},
        {vec3::up, vec3::down},
        {vec3::right, vec3::right},
    };
    for (const auto& [from, to] : cases) {
        EXPECT_TRUE(VectorsNear(FromToRotation(from, to) * Normalized(from), Normalized(to)));
    }
    EXPECT_TRUE(SameRotation(FromToRotation(vec3::zero, vec3::up), quat::identity));
}

TEST(RotationTest, SlerpAndLerpHitTheEndsAndTheMiddle) {
    const Quaternion a = quat::identity;
    const Quaternion b = Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.0f), a));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 1.0f), b));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.5f), Euler(0, 45, 0)));
    // Slerp turns at an even rate. Lerp is checked only at the ends and the middle: a normalized
    // straight blend would give about 21.6 degrees here.
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.25f), Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 3.0f), b));
    // Unclamped, 1.5 times the 90 degree turn goes on to 135, while the clamped call above stops
    // at b.
    EXPECT_TRUE(SameRotation(SlerpUnclamped(a, b, 1.5f), Euler(0, 135, 0)));
    EXPECT_TRUE(SameRotation(Lerp(a, b, 0.0f), a));
    EXPECT_TRUE(SameRotation(Lerp(a, b, 1.0f), b));
    EXPECT_TRUE(SameRotation(Lerp(a, b, 0.5f), Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Lerp(a, b, -1.0f), a));
}

TEST(RotationTest, InterpolationTakesTheShorterArc) {
    const Quaternion a = quat::identity;
    // The same rotation as b with all signs flipped. Blending without allowing for the sign would
    // go round the 270 degree way and be at -135 halfway.
    const Quaternion negatedB = -Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Slerp(a, negatedB, 0.5f), Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Lerp(a, negatedB, 0.5f), Euler(0, 45, 0)));
    EXPECT_NEAR(Angle(a, negatedB), 90.0f, 1e-3f);
}

TEST(RotationTest, RotateTowardsStepsWithoutPassing) {
    const Quaternion target = Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(RotateTowards(quat::identity, target, 30.0f), Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(RotateTowards(quat::identity, target, 200.0f), target));
    Quaternion current = Euler(10, 200, 30);
    // Two rotations are at most 180 degrees apart, so 26 steps of 7 degrees are enough. The
    // remaining steps check that it stays on the target.
    for (int step = 0; step < 40; ++step) {
        const float before = Angle(current, target);
        current = RotateTowards(current, target, 7.0f);
        EXPECT_LE(Angle(current, target), before + 1e-3f);
    }
    EXPECT_TRUE(SameRotation(current, target));
}

TEST(RotationTest, AngleBetweenRotations) {
    EXPECT_NEAR(Angle(quat::identity, Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(Euler(0, 10, 0), Euler(0, 350, 0)), 20.0f, 1e-3f);
    // In float, the cosine of half this angle rounds to 1, so a plain acos would report 0.
    EXPECT_NEAR(Angle(quat::identity, Euler(0, 0.01f, 0)), 0.01f, 1e-4f);
    EXPECT_EQ(Angle(Euler(1, 2, 3), Euler(1, 2, 3)), 0.0f);
}

TEST(RotationTest, InverseUndoesTheRotation) {
    const Quaternion q = Euler(30, -40, 75);
    EXPECT_TRUE(SameRotation(Inverse(q) * q, quat::identity));
    EXPECT_TRUE(VectorsNear(Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3), 1e-5f));
    // The zero quaternion has no inverse, and the identity is returned for it.
    EXPECT_TRUE(SameRotation(Inverse(Quaternion(0, 0, 0, 0)), quat::identity));
}

}  // namespace
}  // namespace engine
