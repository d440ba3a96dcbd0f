#pragma once

#include "engine/math/Vector.h"

// 4x4 transform matrices (column vectors: the matrix multiplies points from the left).
namespace engine {

// Scale first, then rotation, then translation.
Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
// The inverse of TRS(position, rotation, scale); a zero scale component maps to zero instead of
// dividing by zero.
Matrix4x4 InverseTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
// General inverse; a singular matrix gives the identity.
Matrix4x4 Inverse(const Matrix4x4& m);

// m applied to a point, with the projective divide (skipped when w is 0).
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point);
// m applied to a point of an affine transform (no projective divide).
Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& point);
// m applied to a direction: rotation and scale only.
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& direction);

}  // namespace engine
