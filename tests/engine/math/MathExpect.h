/*
 * Comparisons for float vectors, rotations and angles that return a gtest AssertionResult, so a
 * test wraps the call in EXPECT_TRUE and a failure prints both values. They differ in what counts
 * as equal: a small error on each axis, the same turn whatever the quaternion's sign, or the same
 * angles up to whole turns. They hold no state and can be called in any order.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vector.h"

namespace engine::testing {

inline ::testing::AssertionResult VectorsNear(const Vector3& actual, const Vector3& expected,
                                              float tolerance = 1e-5f) {
    // The largest error on one axis decides, not the distance: being off by 0.8e-5 on all three
    // axes passes at 1e-5, though the points are about 1.39e-5 apart.
    const float error =
        std::fmax(std::fabs(actual.x - expected.x),
                  std::fmax(std::fabs(actual.y - expected.y), std::fabs(actual.z - expected.z)));
    if (error <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Rotations are equal when they turn every vector the same way (q and -q are one rotation).
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float toleranceDegrees = 0.01f) {
    // The turn from expected to actual, in double precision: conjugate(expected) * actual.
    const double w = double(expected.w) * actual.w + double(expected.x) * actual.x +
                     double(expected.y) * actual.y + double(expected.z) * actual.z;
    const double x = double(expected.w) * actual.x - double(expected.x) * actual.w -
                     double(expected.y) * actual.z + double(expected.z) * actual.y;
    const double y = double(expected.w) * actual.y + double(expected.x) * actual.z -
                     double(expected.y) * actual.w - double(expected.z) * actual.x;
    const double z = double(expected.w) * actual.z - double(expected.x) * actual.y +
                     double(expected.y) * actual.x - double(expected.z) * actual.w;
    // The absolute value of w folds q and -q together. A quarter turn leaves w and the vector part
    // both near 0.7071, so atan2 gives 45 degrees, doubled to 90. Unlike acos of w, atan2 stays
    // accurate for tiny turns, and a common scale cancels out.
    const double angle =
        2.0 * std::atan2(std::sqrt(x * x + y * y + z * z), std::fabs(w)) * 180.0 / 3.14159265358979;
    if (angle <= toleranceDegrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "rotations differ by " << angle << " degrees: (" << actual.w << ", " << actual.x
           << ", " << actual.y << ", " << actual.z << ") vs (" << expected.w << ", " << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Angles in degrees equal up to whole turns.
inline ::testing::AssertionResult SameAngles(const Vector3& actual, const Vector3& expected,
                                             float toleranceDegrees = 0.01f) {
    for (int axis = 0; axis < 3; ++axis) {
        // The remainder lies between -180 and 180, so 359.995 against 0 counts as -0.005 and
        // passes.
        const float difference = std::remainder(actual[axis] - expected[axis], 360.0f);
        if (std::fabs(difference) > toleranceDegrees) {
            return ::testing::AssertionFailure()
                   << "angles (" << actual.x << ", " << actual.y << ", " << actual.z
                   << ") differ from (" << expected.x << ", " << expected.y << ", " << expected.z
                   << ") on axis " << axis;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
