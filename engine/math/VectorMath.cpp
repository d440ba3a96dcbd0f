/*
 * Provides the 2D and 3D vector operations, with shared templates doing the work for both sizes
 * where a zero length needs care. Lengths are checked before they are divided by, so short vectors
 * yield zero or a plain linear result. Angles come from one atan2 helper, which the signed angle
 * and the spherical interpolation reuse. SmoothDamp mirrors the scalar version but limits and
 * stops the motion as a whole vector.
 */
#include "engine/math/VectorMath.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {

template <typename V>
V NormalizedOrZero(const V& v) {
    const float length = glm::length(v);
    // Lengths at or below the epsilon give the zero vector, which callers can test for to detect a
    // missing direction.
    return length > kNormalizeEpsilon ? v / length : V(0.0f);
}

template <typename V>
V ClampedLength(const V& v, float maxLength) {
    const float sqrLength = glm::dot(v, v);
    // Comparing squares avoids a square root when nothing needs shortening, and an infinite
    // maxLength leaves finite vectors unchanged. (3, 4) limited to 2 has 25 > 4 and becomes (0.6,
    // 0.8) * 2 = (1.2, 1.6).
    if (sqrLength > maxLength * maxLength) {
        return NormalizedOrZero(v) * maxLength;
    }
    return v;
}

template <typename V>
V MovedTowards(const V& current, const V& target, float maxDistance) {
    const V offset = target - current;
    const float distance = glm::length(offset);
    // The separate zero test matters for a negative maxDistance, where the first comparison fails
    // even on the target and the division below would be by zero.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + offset / distance * maxDistance;
}

// Angle between two vectors in degrees, from atan2 for precision near 0 and 180.
float AngleBetween(const Vector3& from, const Vector3& to) {
    // Tests the product of the squared lengths, so a short vector paired with a long one can still
    // be measured.
    if (SqrMagnitude(from) * SqrMagnitude(to) < 1e-15f) {
        return 0.0f;
    }
    // The cross length carries sin and the dot carries cos, both scaled by the same two lengths,
    // so neither input has to be normalised. The result lies in [0, 180].
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * kRad2Deg;
}

bool IsZero(const Vector3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

}  // namespace

float Dot(const Vector2& a, const Vector2& b) {
    return glm::dot(a, b);
}
float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}

float Magnitude(const Vector2& v) {
    return glm::length(v);
}
float Magnitude(const Vector3& v) {
    return glm::length(v);
}
float SqrMagnitude(const Vector2& v) {
    return glm::dot(v, v);
}
float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
float Distance(const Vector2& a, const Vector2& b) {
    return glm::length(b - a);
}
float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(b - a);
}

Vector2 Normalized(const Vector2& v) {
    return NormalizedOrZero(v);
}
Vector3 Normalized(const Vector3& v) {
    return NormalizedOrZero(v);
}
Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    return ClampedLength(v, maxLength);
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    return ClampedLength(v, maxLength);
}

Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
    return MovedTowards(current, target, maxDistance);
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    return MovedTowards(current, target, maxDistance);
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limits the length of the whole offset, not each component, so a speed limit slows the motion
    // without bending its direction.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    // The goal for this step: target itself, or a point nearer to current when the offset was
    // shortened.
    const Vector3 reachable = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = reachable + (change + temp) * decay;
    const Vector3 toTarget = target - current;
    // A non-negative dot means output lies on or beyond the plane through target at right angles
    // to the path. Snapping there prevents overshoot, and zeroing velocity keeps the value at
    // rest.
    if (IsZero(toTarget) || glm::dot(toTarget, output - target) >= 0.0f) {
        output = target;
        velocity = vec3::zero;
    }
    return output;
}

Vector3 Perpendicular(const Vector3& v) {
    const Vector3 direction = Normalized(v);
    const Vector3 candidate = glm::cross(direction, vec3::up);
    // The squared length is the squared sine of the angle to vertical, so directions within about
    // 0.06 degrees of up or down use the right axis instead.
    if (SqrMagnitude(candidate) > 1e-6f) {
        return glm::normalize(candidate);
    }
    // For a zero v both cross products are zero, and Normalized passes that through where
    // glm::normalize would divide by zero.
    return Normalized(glm::cross(direction, vec3::right));
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrLength = SqrMagnitude(onNormal);
    if (sqrLength < kNormalizeEpsilon * kNormalizeEpsilon) {
        return vec3::zero;
    }
    // Dividing by the squared length lets onNormal have any usable length: (2, 3, 0) onto (0, 2,
    // 0) scales by 6 / 4 and gives (0, 3, 0).
    return onNormal * (glm::dot(v, onNormal) / sqrLength);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // A near-zero normal projects to zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    // Needs a unit normal, since nothing here divides by its length, unlike Project. (1, -1, 0)
    // off (0, 1, 0) has dot -1 and gives (1, 1, 0).
    return direction - 2.0f * glm::dot(direction, normal) * normal;
}

float Angle(const Vector2& from, const Vector2& to) {
    // Lifting into the z = 0 plane reuses the 3D helper; the result is unsigned, so the turning
    // direction is lost.
    return AngleBetween(Vector3(from, 0.0f), Vector3(to, 0.0f));
}
float Angle(const Vector3& from, const Vector3& to) {
    return AngleBetween(from, to);
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Sign(0) is 1, so parallel vectors, or an axis lying in their plane, give a non-negative
    // angle. About up, forward to right is +90.
    return AngleBetween(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = Magnitude(a);
    const float lengthB = Magnitude(b);
    // A vector this short has no usable direction to rotate, so the components are blended
    // directly.
    if (lengthA < kNormalizeEpsilon || lengthB < kNormalizeEpsilon) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 fromDirection = a / lengthA;
    const Vector3 toDirection = b / lengthB;
    // Length is interpolated apart from direction: halfway from (2, 0, 0) to (0, 4, 0) is a 45
    // degree turn at length 3, about (2.12, 2.12, 0).
    const float length = LerpUnclamped(lengthA, lengthB, t);
    // Nearly parallel directions give a cross product too small for a reliable axis, and over such
    // a small arc a straight blend is practically the same.
    if (glm::dot(fromDirection, toDirection) > kParallelCosine) {
        return LerpUnclamped(fromDirection, toDirection, t) * length;
    }
    Vector3 axis = glm::cross(fromDirection, toDirection);
    // Opposite directions also have a vanishing cross product, but there the half turn is real, so
    // a perpendicular axis is picked for it.
    axis = SqrMagnitude(axis) > 1e-12f ? glm::normalize(axis) : Perpendicular(fromDirection);
    // Scaling the angle by t lets values outside [0, 1] continue the turn beyond either end.
    const float angle = AngleBetween(fromDirection, toDirection) * kDeg2Rad * t;
    return (glm::angleAxis(angle, axis) * fromDirection) * length;
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

}  // namespace engine
