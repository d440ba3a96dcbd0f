#pragma once

#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"

// Vector maths. Angles in degrees. Vectors shorter than kNormalizeEpsilon count as zero
// wherever a direction is needed, so zero vectors never produce NaN.
namespace engine {

inline constexpr float kNormalizeEpsilon = 1e-5f;
// Unit directions whose dot product is above this count as parallel.
inline constexpr float kParallelCosine = 1.0f - 1e-6f;

float Dot(const Vector2& a, const Vector2& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);

float Magnitude(const Vector2& v);
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector2& v);
float SqrMagnitude(const Vector3& v);
float Distance(const Vector2& a, const Vector2& b);
float Distance(const Vector3& a, const Vector3& b);

// v scaled to length 1; zero (and near-zero) vectors give zero.
Vector2 Normalized(const Vector2& v);
Vector3 Normalized(const Vector3& v);
// v shortened to maxLength when longer, else v.
Vector2 ClampMagnitude(const Vector2& v, float maxLength);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);

// Per-component interpolation; Lerp clamps t to [0, 1].
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);

// current moved toward target by at most maxDistance, never past it.
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);

// SmoothDamp (see Scalar.h) on a 3-vector: the step never carries current past target.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float deltaTime, float maxSpeed = kInfinity);

// Some unit vector at right angles to v; zero for a zero v.
Vector3 Perpendicular(const Vector3& v);

// v projected onto the line along onNormal (any length); zero when onNormal is zero.
Vector3 Project(const Vector3& v, const Vector3& onNormal);
// v with its component along planeNormal removed.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
// direction mirrored off the plane with the given unit normal.
Vector3 Reflect(const Vector3& direction, const Vector3& normal);

// Unsigned angle between two directions in [0, 180]; 0 when either is zero.
float Angle(const Vector2& from, const Vector2& to);
float Angle(const Vector3& from, const Vector3& to);
// Angle from `from` to `to` in [-180, 180]; positive when AngleAxis(angle, axis) turns that way
// (forward to right about up is +90).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

// Turns a's direction toward b's by the fraction t of the angle between them while the length
// goes linearly from |a| to |b|; zero vectors fall back to Lerp. Slerp clamps t to [0, 1].
Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);

}  // namespace engine
