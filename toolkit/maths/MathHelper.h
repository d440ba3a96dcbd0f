#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/object/Transform.h"

namespace QvGameplay {

// Stateless maths for scenes. Angles in degrees unless a name says radians; 2D functions work
// in the x-y plane, 3D ones in the x-z plane (y = 0).
class MathHelper {
public:
    static engine::Vector2 Abs(const engine::Vector2& v);
    static engine::Vector3 Abs(const engine::Vector3& v);
    static engine::Vector4 Abs(const engine::Vector4& v);

    static float MapFloatUnclamped(float value, float inMin, float inMax, float outMin,
                                   float outMax);
    static float MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax);
    static float Remap(float value, float from1, float to1, float from2, float to2);
    // A to the power n by n multiplications; 1 for n = 0.
    static std::int64_t LongPower(std::int64_t a, std::uint32_t n);

    // Angle from the x axis to vec2 - vec1 in -180..180, negative below vec1.
    static float AngleBetween(const engine::Vector3& vec1, const engine::Vector3& vec2);
    // The same on the ground plane: y dropped, negative where vec2.z < vec1.z.
    static float AngleBetween3D(const engine::Vector3& vec1, const engine::Vector3& vec2);
    // Unit direction from one point to the other; zero for one point.
    static engine::Vector3 DirectionTo(const engine::Vector3& from, const engine::Vector3& target);
    static engine::Vector3 PerpendicularVector2D(const engine::Vector3& vector, bool left);
    static engine::Vector3 RotateDirectionByAngle(const engine::Vector3& direction, float angle);
    static engine::Quaternion LookAt2D(const engine::Vector3& from, const engine::Vector3& target);

    // Radians.
    static float AngleOnCircle(const engine::Vector3& circleCenter,
                               const engine::Vector3& pointOnCircle);
    static float AngleOnCircle3D(const engine::Vector3& circleCenter, const engine::Vector3& point);
    // One frame's step along the circle at angularVelocity radians per second.
    static engine::Vector3 MoveInCircle(const engine::Vector3& circleCenter, float radius,
                                        float angleOnCircle, float angularVelocity,
                                        bool negativeDirection);
    static engine::Vector3 MoveInCircleByAngle3D(const engine::Vector3& circleCenter,
                                                 float startAngle, float angle);
    static engine::Vector3 PointOnCircle(const engine::Vector3& circleCenter, float angle);
    static engine::Vector3 PointOnCircle3D(const engine::Vector3& circleCenter, float angle);
    // The unit ground-plane direction of vector turned by angle radians.
    static engine::Vector3 RotateByAngle(const engine::Vector3& vector, float angle);

    // The nearest object strictly within maxDistance (first of equals); none when none is.
    static engine::Transform* GetClosest(const engine::Vector3& referencePoint,
                                         const std::vector<engine::Transform*>& objects,
                                         float maxDistance);
    // The nearest point (first of equals); (-inf, -inf, -inf) for an empty list.
    static engine::Vector3 GetClosest(const engine::Vector3& referencePoint,
                                      const std::vector<engine::Vector3>& points);

    // In [0, 360).
    static float NormalizeAngle(float eulerAngle);
    // Clamped to [min, max] moved by whole turns to the range nearest the angle.
    static float ClampAngle(float angle, float min, float max);
    // About z by the multiple of anglePrecision nearest the z angle; halves round up.
    static engine::Quaternion RoundRotation2D(const engine::Quaternion& rotation,
                                              float anglePrecision);
    static engine::Vector3 LimitMagnitude(const engine::Vector3& v, float maxMagnitude);
    // Lerp from minValue to maxValue by where key lies between the keys; with equal keys it
    // steps at the key.
    static float KeyInterpolate(float key, float minKey, float maxKey, float minValue,
                                float maxValue);

    static engine::Color MakeRandomColour();
    // 3, 4, 6 or 8 hex digits (RGB, RGBA, RRGGBB, RRGGBBAA) or a colour name; all zeros when
    // the text does not parse.
    static engine::Color HexToColor(std::string_view hexCode);
    // RRGGBBAA, upper case, no "#".
    static std::string ColorToHex(const engine::Color& colour);
    // Each channel differs by strictly less than tolerance.
    static bool AreColoursEqual(const engine::Color& colour1, const engine::Color& colour2,
                                float tolerance);
};

}  // namespace QvGameplay
