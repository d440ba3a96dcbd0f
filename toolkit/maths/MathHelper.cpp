/*
 * Scalar, vector, angle and colour calculations that keep no state of their own. Results depend on
 * the arguments alone, except that MoveInCircle reads the frame time and MakeRandomColour draws
 * random numbers. AngleFromXAxis gives both AngleBetween functions an unsigned angle to which they
 * add the sign, and HexToColor tries the two text parsers in turn. Degenerate input is treated
 * function by function: some return a fallback, others divide as they are, so check the one you
 * call before passing equal range ends.
 */
#include "toolkit/maths/MathHelper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/math/VectorMath.h"
#include "engine/time/Time.h"

namespace QvGameplay {

namespace {

// Angle from the x axis to v, 0 when v is (nearly) zero; acos keeps its argument in range.
float AngleFromXAxis(const engine::Vector3& v) {
    const float lengths = std::sqrt(engine::SqrMagnitude(v));
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos would give NaN. The result is 0 to
    // 180 without a sign.
    return std::acos(engine::Clamp(v.x / lengths, -1.0f, 1.0f)) * engine::kRad2Deg;
}

struct NamedColour {
    std::string_view name;
    std::array<std::uint8_t, 3> rgb;
};

// Names must be lower case, because only the searched text is lowered. The array size must match
// the number of entries: a spare one would have an empty name, which empty text would match.
constexpr std::array<NamedColour, 23> kNamedColours{{
    {"red", {255, 0, 0}},       {"cyan", {0, 255, 255}},        {"blue", {0, 0, 255}},
    {"darkblue", {0, 0, 160}},  {"lightblue", {173, 216, 230}}, {"purple", {128, 0, 128}},
    {"yellow", {255, 255, 0}},  {"lime", {0, 255, 0}},          {"fuchsia", {255, 0, 255}},
    {"white", {255, 255, 255}}, {"silver", {192, 192, 192}},    {"grey", {128, 128, 128}},
    {"gray", {128, 128, 128}},  {"black", {0, 0, 0}},           {"orange", {255, 165, 0}},
    {"brown", {165, 42, 42}},   {"maroon", {128, 0, 0}},        {"green", {0, 128, 0}},
    {"olive", {128, 128, 0}},   {"navy", {0, 0, 128}},          {"teal", {0, 128, 128}},
    {"aqua", {0, 255, 255}},    {"magenta", {255, 0, 255}},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF. For 'B' the result is 'b' - 'a' + 10 = 11.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::optional<engine::Color> ParseHexDigits(std::string_view text) {
    std::array<int, 8> digits{};
    // This length test also keeps the loop below within the eight slots of digits. A leading "#"
    // is not skipped; it fails as a digit.
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) {
            return std::nullopt;
        }
    }
    const bool shortForm = text.size() <= 4;
    const std::size_t channels = shortForm ? text.size() : text.size() / 2;
    // Alpha starts at 255, so text with 3 or 6 digits gives an opaque colour.
    std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
    for (std::size_t c = 0; c < channels; ++c) {
        // A short digit stands for itself doubled: 8 gives 8 * 17 = 136, the same as "88", which
        // is 8 * 16 + 8.
        bytes[c] = static_cast<std::uint8_t>(shortForm ? digits[c] * 17
                                                       : digits[2 * c] * 16 + digits[2 * c + 1]);
    }
    return engine::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<engine::Color> ParseColourName(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const NamedColour& named : kNamedColours) {
        if (named.name == lower) {
            return engine::Color::FromBytes(named.rgb[0], named.rgb[1], named.rgb[2]);
        }
    }
    return std::nullopt;
}

}  // namespace

engine::Vector2 MathHelper::Abs(const engine::Vector2& v) {
    return glm::abs(v);
}
engine::Vector3 MathHelper::Abs(const engine::Vector3& v) {
    return glm::abs(v);
}
engine::Vector4 MathHelper::Abs(const engine::Vector4& v) {
    return glm::abs(v);
}

float MathHelper::MapFloatUnclamped(float value, float inMin, float inMax, float outMin,
                                    float outMax) {
    // The input ends must differ. Mapping 5 from 0..10 to 100..200 gives 5 * 100 / 10 + 100 = 150;
    // values outside the input range extrapolate.
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

float MathHelper::MapFloatClamped(float value, float inMin, float inMax, float outMin,
                                  float outMax) {
    // The output range may run downwards, so its ends are sorted for the clamp: 12 from 0..10 to
    // 100..0 maps to -20 and is clamped to 0.
    return engine::Clamp(MapFloatUnclamped(value, inMin, inMax, outMin, outMax),
                         std::min(outMin, outMax), std::max(outMin, outMax));
}

float MathHelper::Remap(float value, float from1, float to1, float from2, float to2) {
    // The same line as MapFloatUnclamped, but it divides before multiplying, so the last digits
    // can differ.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

std::int64_t MathHelper::LongPower(std::int64_t a, std::uint32_t n) {
    std::int64_t result = 1;
    for (std::uint32_t i = 0; i < n; ++i) {
        // The product must fit in 64 bits, since signed overflow is undefined: 10 to the power 18
        // fits, 19 does not.
        result *= a;
    }
    return result;
}

float MathHelper::AngleBetween(const engine::Vector3& vec1, const engine::Vector3& vec2) {
    const float angle = AngleFromXAxis(vec2 - vec1);
    // The arccosine cannot tell up from down, so y decides: from (0, 0, 0) to (0, -2, 0) the
    // helper gives 90 and this returns -90.
    return vec2.y < vec1.y ? -angle : angle;
}

float MathHelper::AngleBetween3D(const engine::Vector3& vec1, const engine::Vector3& vec2) {
    engine::Vector3 offset = vec2 - vec1;
    offset.y = 0.0f;
    const float angle = AngleFromXAxis(offset);
    return vec2.z < vec1.z ? -angle : angle;
}

engine::Vector3 MathHelper::DirectionTo(const engine::Vector3& from,
                                        const engine::Vector3& target) {
    return engine::Normalized(target - from);
}

engine::Vector3 MathHelper::PerpendicularVector2D(const engine::Vector3& vector, bool left) {
    return left ? engine::Vector3(vector.y, -vector.x, 0.0f)
                : engine::Vector3(-vector.y, vector.x, 0.0f);
}

engine::Vector3 MathHelper::RotateDirectionByAngle(const engine::Vector3& direction, float angle) {
    return engine::AngleAxis(angle, engine::vec3::forward) * direction;
}

engine::Quaternion MathHelper::LookAt2D(const engine::Vector3& from,
                                        const engine::Vector3& target) {
    // The vector runs from target back to from, and 90 degrees come off, so a target straight
    // below needs no turn: from (0, 0) to (0, -3), atan2(3, 0) is 90 and the result 0.
    const float angle = std::atan2(from.y - target.y, from.x - target.x) * engine::kRad2Deg;
    return engine::AngleAxis(angle - 90.0f, engine::vec3::forward);
}

float MathHelper::AngleOnCircle(const engine::Vector3& circleCenter,
                                const engine::Vector3& pointOnCircle) {
    // The result lies in -pi..pi and can be passed on to MoveInCircle or PointOnCircle as their
    // angle.
    return std::atan2(pointOnCircle.y - circleCenter.y, pointOnCircle.x - circleCenter.x);
}

float MathHelper::AngleOnCircle3D(const engine::Vector3& circleCenter,
                                  const engine::Vector3& point) {
    return std::atan2(point.z - circleCenter.z, point.x - circleCenter.x);
}

engine::Vector3 MathHelper::MoveInCircle(const engine::Vector3& circleCenter, float radius,
                                         float angleOnCircle, float angularVelocity,
                                         bool negativeDirection) {
    // The caller has to carry the angle forward between frames. At 2 radians per second, a frame
    // of 0.02 seconds adds 0.04.
    const float a = angleOnCircle + (negativeDirection ? -1.0f : 1.0f) * angularVelocity *
                                        engine::Time::DeltaTime();
    return {circleCenter.x + std::cos(a) * radius, circleCenter.y + std::sin(a) * radius, 0.0f};
}

engine::Vector3 MathHelper::MoveInCircleByAngle3D(const engine::Vector3& circleCenter,
                                                  float startAngle, float angle) {
    return PointOnCircle3D(circleCenter, startAngle + angle);
}

engine::Vector3 MathHelper::PointOnCircle(const engine::Vector3& circleCenter, float angle) {
    // The radius is fixed at 1 here and in PointOnCircle3D, and the centre's third coordinate is
    // replaced by 0.
    return {circleCenter.x + std::cos(angle), circleCenter.y + std::sin(angle), 0.0f};
}

engine::Vector3 MathHelper::PointOnCircle3D(const engine::Vector3& circleCenter, float angle) {
    return {circleCenter.x + std::cos(angle), 0.0f, circleCenter.z + std::sin(angle)};
}

engine::Vector3 MathHelper::RotateByAngle(const engine::Vector3& vector, float angle) {
    // Only the direction survives: length and y are dropped, so (0, 5, 2) turned by 0 gives about
    // (0, 0, 1). A vector with x and z both zero counts as the x axis.
    const float a = std::atan2(vector.z, vector.x) + angle;
    return {std::cos(a), 0.0f, std::sin(a)};
}

engine::Transform* MathHelper::GetClosest(const engine::Vector3& referencePoint,
                                          const std::vector<engine::Transform*>& objects,
                                          float maxDistance) {
    engine::Transform* closest = nullptr;
    // Comparing squares avoids a square root for each object. Starting at the limit makes one
    // variable serve as both range check and running minimum.
    float best = maxDistance * maxDistance;
    for (engine::Transform* object : objects) {
        if (object == nullptr) {
            continue;
        }
        const float distance = engine::SqrMagnitude(object->GetPosition() - referencePoint);
        if (distance < best) {
            best = distance;
            closest = object;
        }
    }
    // Squaring hides the sign, so without this test a limit of -5 would search as far as 5.
    return maxDistance > 0.0f ? closest : nullptr;
}

engine::Vector3 MathHelper::GetClosest(const engine::Vector3& referencePoint,
                                       const std::vector<engine::Vector3>& points) {
    engine::Vector3 closest{-engine::kInfinity, -engine::kInfinity, -engine::kInfinity};
    float best = engine::kInfinity;
    for (const engine::Vector3& point : points) {
        const float distance = engine::SqrMagnitude(point - referencePoint);
        // A point whose squared distance is infinite or NaN never passes this test, so it is never
        // chosen.
        if (distance < best) {
            best = distance;
            closest = point;
        }
    }
    return closest;
}

float MathHelper::NormalizeAngle(float eulerAngle) {
    // fmod keeps the sign of its input: -450 leaves -90, which the next line lifts to 270.
    const float wrapped = std::fmod(eulerAngle, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

float MathHelper::ClampAngle(float angle, float min, float max) {
    // Finds how many whole turns to shift the range, measured from the point opposite its middle.
    // For -30..30 and an angle of 300, (300 + 180) / 360 floors to 1, so the range becomes
    // 330..390 and the result is 330, still in the caller's turn.
    const float offset = std::floor((angle - ((min + max) * 0.5f - 180.0f)) / 360.0f) * 360.0f;
    return engine::Clamp(angle, offset + min, offset + max);
}

engine::Quaternion MathHelper::RoundRotation2D(const engine::Quaternion& rotation,
                                               float anglePrecision) {
    if (anglePrecision <= 0.0f) {
        return rotation;
    }
    const float z = engine::EulerAngles(rotation).z;
    // With a precision of 45, z = 70 lies between 45 and 90; it is 25 from the lower and 20 from
    // the upper, so 90 wins. Any x or y rotation is lost in the result.
    const float lower = std::floor(z / anglePrecision) * anglePrecision;
    const float upper = lower + anglePrecision;
    const float rounded = z - lower < upper - z ? lower : upper;
    return engine::AngleAxis(rounded, engine::vec3::forward);
}

engine::Vector3 MathHelper::LimitMagnitude(const engine::Vector3& v, float maxMagnitude) {
    // Comparing squares leaves the normalisation to vectors that are too long: (3, 4, 0) limited
    // to 2 has 25 > 4 and becomes (1.2, 1.6, 0).
    if (engine::SqrMagnitude(v) > maxMagnitude * maxMagnitude) {
        return engine::Normalized(v) * maxMagnitude;
    }
    return v;
}

float MathHelper::KeyInterpolate(float key, float minKey, float maxKey, float minValue,
                                 float maxValue) {
    // Equal keys would divide by zero below.
    if (minKey == maxKey) {
        return key >= minKey ? maxValue : minValue;
    }
    return engine::Lerp(minValue, maxValue, (key - minKey) / (maxKey - minKey));
}

engine::Color MathHelper::MakeRandomColour() {
    const float hue = engine::Random::Range(0.0f, 0.8f);
    // The lower bounds on saturation and value keep the colours away from grey and from dark.
    const float saturation = engine::Random::Range(0.5f, 0.8f);
    const float value = engine::Random::Range(0.8f, 1.0f);
    return engine::HSVToRGB(hue, saturation, value);
}

engine::Color MathHelper::HexToColor(std::string_view hexCode) {
    // Hex goes first, so a colour name made only of hex digits, with a length the parser accepts,
    // would never be looked up; no name in the table is like that.
    if (std::optional<engine::Color> colour = ParseHexDigits(hexCode)) {
        return *colour;
    }
    return ParseColourName(hexCode).value_or(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

std::string MathHelper::ColorToHex(const engine::Color& colour) {
    const engine::Color32 bytes = colour.ToColor32();
    // Eight digits and the terminating zero. Opaque orange gives "FFA500FF", which HexToColor
    // reads back.
    std::array<char, 9> text{};
    std::snprintf(text.data(), text.size(), "%02X%02X%02X%02X", bytes.r, bytes.g, bytes.b, bytes.a);
    return text.data();
}

bool MathHelper::AreColoursEqual(const engine::Color& colour1, const engine::Color& colour2,
                                 float tolerance) {
    // The comparison is strict, so with a tolerance of 0 even identical colours count as
    // different.
    return std::abs(colour1.r - colour2.r) < tolerance &&
           std::abs(colour1.g - colour2.g) < tolerance &&
           std::abs(colour1.b - colour2.b) < tolerance &&
           std::abs(colour1.a - colour2.a) < tolerance;
}

}  // namespace QvGameplay
