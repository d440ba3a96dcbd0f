#pragma once

#include "engine/math/Vector.h"

// Rotations as unit quaternions. Angles are in degrees. Euler angles (x, y, z) turn about z
// first, then x, then y: Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) *
// AngleAxis(z, forward). Positive angles turn +Z toward +X about +Y, +Z toward -Y about +X and
// +X toward +Y about +Z. Degenerate input (zero vectors, zero quaternions) gives the identity.
namespace engine {

Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// The Euler angles of q, each in [0, 360); x is taken within [-90, 90] before wrapping. At
// x = +-90 (gimbal lock) z is 0 and y carries the whole turn.
Vector3 EulerAngles(const Quaternion& q);

// Rotation by angle degrees about axis (any length).
Quaternion AngleAxis(float angle, const Vector3& axis);
// Shortest rotation turning direction from onto direction to.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Rotation that turns +Z onto forward and +Y as close to up as it can; when up is parallel to
// forward it is the shortest turn of +Z onto forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);

// q scaled to unit length.
Quaternion Normalized(const Quaternion& q);
Quaternion Inverse(const Quaternion& q);
float Dot(const Quaternion& a, const Quaternion& b);
// Angle in degrees of the turn between two rotations, in [0, 180].
float Angle(const Quaternion& a, const Quaternion& b);

// Normalised linear interpolation along the shorter arc; Lerp clamps t to [0, 1].
Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
// Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1].
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// from turned toward to by at most maxDegrees, never past it.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

}  // namespace engine
