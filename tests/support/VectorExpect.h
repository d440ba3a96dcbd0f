#pragma once

#include <gtest/gtest.h>

#include "engine/math/Vector.h"

namespace testing_support {

// Each component of `actual` within `tolerance` of `expected`, reported by axis.
inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

}  // namespace testing_support
