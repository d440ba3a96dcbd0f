/*
 * Checks the matrix helpers against the same work done directly with vectors and quaternions.
 * Points go through a matrix built from position, rotation and scale, and then back through its
 * inverse. Degenerate input is covered too, where a plain inverse would divide by zero.
 */
#include "engine/math/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathExpect.h"
#include "engine/math/Rotation.h"

namespace engine {
namespace {

using testing::VectorsNear;

TEST(MatrixTest, TrsScalesThenRotatesThenMoves) {
    const Vector3 position(1, 2, 3);
    const Quaternion rotation = Euler(0, 90, 0);
    const Vector3 scale(2, 3, 4);
    const Matrix4x4 m = TRS(position, rotation, scale);
    const Vector3 point(1, 1, 1);
    // The scaled point (2, 3, 4) turns to (4, 3, -2) and then moves to (5, 5, 1). Another order of
    // the three steps would end elsewhere.
    const Vector3 expected = position + rotation * (scale * point);
    EXPECT_TRUE(VectorsNear(MultiplyPoint(m, point), expected, 1e-5f));
    EXPECT_TRUE(VectorsNear(MultiplyPoint3x4(m, point), expected, 1e-5f));
    // A direction is scaled and turned but must not pick up the position.
    EXPECT_TRUE(VectorsNear(MultiplyVector(m, vec3::forward), rotation * Vector3(0, 0, 4), 1e-5f));
}

TEST(MatrixTest, InverseTrsUndoesTrs) {
    const Vector3 position(-4, 0.5f, 9);
    const Quaternion rotation = Euler(20, 130, -45);
    // The negative z scale also mirrors, which the inverse has to undo.
    const Vector3 scale(0.5f, 2, -3);
    const Matrix4x4 m = TRS(position, rotation, scale);
    const Matrix4x4 inverse = InverseTRS(position, rotation, scale);
    for (const Vector3& point : {Vector3(1, 2, 3), Vector3(-7, 0, 0.25f)}) {
        EXPECT_TRUE(
            VectorsNear(MultiplyPoint3x4(inverse, MultiplyPoint3x4(m, point)), point, 1e-4f));
    }
    const Matrix4x4 general = Inverse(m);
    // The matrix sends the origin to position, so its inverse must send position back to the
    // origin.
    EXPECT_TRUE(VectorsNear(MultiplyPoint3x4(general, position), vec3::zero, 1e-4f));
}

TEST(MatrixTest, ZeroScaleInvertsToFiniteValues) {
    const Matrix4x4 inverse = InverseTRS(Vector3(1, 2, 3), quat::identity, Vector3(0, 1, 1));
    const Vector3 mapped = MultiplyPoint3x4(inverse, Vector3(5, 5, 5));
    // Removing the position leaves (4, 3, 2), and the axis with zero scale then gives 0 instead of
    // infinity.
    EXPECT_TRUE(VectorsNear(mapped, Vector3(0, 3, 2)));
    // A matrix that has no inverse yields the identity.
    EXPECT_EQ(Inverse(Matrix4x4(0.0f)), Matrix4x4(1.0f));
}

}  // namespace
}  // namespace engine
