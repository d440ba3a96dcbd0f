/*
 * Builds, compares and interpolates quaternion rotations, taking and returning angles in degrees
 * while working in radians inside. Constructors reduce to glm::angleAxis or a normalised
 * quaternion, and the way back to Euler angles goes through a double-precision matrix that is then
 * decomposed. Near-parallel and zero inputs are branched off before any division or cross product
 * that would break down on them. The clamped interpolations and RotateTowards only choose a
 * fraction and leave the blending to the unclamped versions.
 */
#include "engine/math/Rotation.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/math/VectorMath.h"

namespace engine {

namespace {

// Below this cosine, x is within about 0.00006 degrees of +-90 and y and z can no longer be told
// apart.
constexpr double kGimbalCosine = 1e-6;

// glm::angleAxis does not normalise its axis, so callers must pass unit length.
Quaternion TurnAboutUnitAxis(float degrees, const Vector3& unitAxis) {
    return glm::angleAxis(degrees * kDeg2Rad, unitAxis);
}

// Degrees wrapped into [0, 360).
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const float result = static_cast<float>(wrapped);
    // A tiny negative angle such as -1e-9 wraps to just under 360 in double but rounds to 360.0f,
    // so it is folded to 0.
    return result >= 360.0f ? 0.0f : result;
}

// The rotation matrix of a unit quaternion, row by column, in double precision.
struct RotationMatrix {
    double m00, m01, m02, m10, m11, m12, m20, m21, m22;
};

// These formulas hold only for a unit quaternion; EulerAngles divides by the length first.
RotationMatrix ToMatrix(double w, double x, double y, double z) {
    return {1.0 - 2.0 * (y * y + z * z), 2.0 * (x * y - w * z),       2.0 * (x * z + w * y),
            2.0 * (x * y + w * z),       1.0 - 2.0 * (x * x + z * z), 2.0 * (y * z - w * x),
            2.0 * (x * z - w * y),       2.0 * (y * z + w * x),       1.0 - 2.0 * (x * x + y * y)};
}

struct EulerRadians {
    double x, y, z;
};

// Angles in radians of R = Ry(y) * Rx(x) * Rz(z). z is taken from what is left once y is
// undone, so it absorbs any error in y near gimbal lock.
EulerRadians DecomposeYXZ(const RotationMatrix& r) {
    // m02 is sin(y)cos(x) and m22 is cos(y)cos(x), so the root is the magnitude of cos(x). Being
    // non-negative, it keeps x within +-90 degrees.
    const double cosX = std::sqrt(r.m02 * r.m02 + r.m22 * r.m22);
    const double x = std::atan2(-r.m12, cosX);
    if (cosX < kGimbalCosine) {
        // With z fixed at 0, m00 is cos(y) and m20 is -sin(y), so y takes up the whole remaining
        // turn.
        return {x, std::atan2(-r.m20, r.m00), 0.0};
    }
    const double y = std::atan2(r.m02, r.m22);
    const double sinY = std::sin(y);
    const double cosY = std::cos(y);
    // Undoing y leaves Rx * Rz, whose first row is (cos z, -sin z, 0); the two arguments are sin z
    // and cos z read from that row.
    const double z = std::atan2(sinY * r.m21 - cosY * r.m01, cosY * r.m00 - sinY * r.m20);
    return {x, y, z};
}

}  // namespace

Quaternion Euler(float x, float y, float z) {
    return TurnAboutUnitAxis(y, vec3::up) * TurnAboutUnitAxis(x, vec3::right) *
           TurnAboutUnitAxis(z, vec3::forward);
}

Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 EulerAngles(const Quaternion& q) {
    const double length =
        std::sqrt(double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    if (length == 0.0) {
        return vec3::zero;
    }
    const EulerRadians radians =
        DecomposeYXZ(ToMatrix(q.w / length, q.x / length, q.y / length, q.z / length));
    constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(radians.x * kToDegrees), WrapDegrees(radians.y * kToDegrees),
            WrapDegrees(radians.z * kToDegrees)};
}

Quaternion AngleAxis(float angle, const Vector3& axis) {
    const Vector3 unitAxis = Normalized(axis);
    // Normalized returns zero for an axis too short to have a direction, so this catches tiny axes
    // as well as exact zeros.
    if (SqrMagnitude(unitAxis) == 0.0f) {
        return quat::identity;
    }
    return TurnAboutUnitAxis(angle, unitAxis);
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    if (SqrMagnitude(a) == 0.0f || SqrMagnitude(b) == 0.0f) {
        return quat::identity;
    }
    const float cosine = glm::dot(a, b);
    if (cosine > kParallelCosine) {
        return quat::identity;
    }
    if (cosine < -kParallelCosine) {
        // For opposite directions the cross product vanishes, but a half turn about any axis
        // perpendicular to a is a valid answer.
        return glm::angleAxis(kPi, Perpendicular(a));
    }
    const Vector3 axis = glm::cross(a, b);
    // (1 + cos, sin * axis) points the same way as (cos half, sin half * axis), so normalising
    // halves the angle without trigonometry. At 90 degrees, (1, axis) becomes (0.707, 0.707 *
    // axis).
    return glm::normalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 zAxis = Normalized(forward);
    if (SqrMagnitude(zAxis) == 0.0f) {
        return quat::identity;
    }
    const Vector3 side = glm::cross(up, zAxis);
    // A squared length this small means up is nearly parallel to forward, or is itself close to
    // zero, so no sideways axis can be derived.
    if (SqrMagnitude(side) < 1e-12f) {
        return FromToRotation(vec3::forward, zAxis);
    }
    const Vector3 xAxis = glm::normalize(side);
    // z cross x, in this order, gives a right-handed basis, which quat_cast needs. glm::mat3 takes
    // the axes as columns.
    const Vector3 yAxis = glm::cross(zAxis, xAxis);
    return glm::normalize(glm::quat_cast(glm::mat3(xAxis, yAxis, zAxis)));
}

Quaternion Normalized(const Quaternion& q) {
    return glm::normalize(q);
}

Quaternion Inverse(const Quaternion& q) {
    // glm::inverse divides by this same squared length.
    if (glm::dot(q, q) == 0.0f) {
        return quat::identity;
    }
    return glm::inverse(q);
}

float Dot(const Quaternion& a, const Quaternion& b) {
    return glm::dot(a, b);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion difference = glm::conjugate(Normalized(a)) * Normalized(b);
    const float sine = glm::length(Vector3(difference.x, difference.y, difference.z));
    // q and -q are the same rotation, so the sign of w is dropped, which limits the result to 180.
    // atan2 stays accurate for small angles, where acos would lose precision.
    return 2.0f * std::atan2(sine, std::fabs(difference.w)) * kRad2Deg;
}

Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Negating b keeps its rotation but moves it to the same side as a, so the blend follows the
    // shorter arc.
    const Quaternion end = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + end * t);
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(Normalized(a), Normalized(b), t));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Guards the division below. For rotations 90 degrees apart and maxDegrees of 30, the fraction
    // is 1/3; the min stops it at to.
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
