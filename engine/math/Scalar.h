#pragma once

#include <cmath>
#include <limits>

// Scalar maths used by game code: clamping, interpolation, angles in degrees, stepping toward a
// target. Every function is total: degenerate input gives a finite answer, never NaN.
namespace engine {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// value limited to [min, max]; when min > max, values below min give min, above max give max.
constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// t is clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
// Where value lies between a and b as a fraction clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// True when a and b differ by less than a millionth of the larger magnitude (or a few float
// epsilons near zero).
bool Approximately(float a, float b);

// t wrapped into [0, length); 0 when length is 0.
float Repeat(float t, float length);
// t bounced back and forth between 0 and length.
float PingPong(float t, float length);

// Shortest signed difference from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Lerp between angles in degrees along the shorter way round; t clamped to [0, 1].
float LerpAngle(float a, float b, float t);

// current moved toward target by at most maxDelta, never past it (negative maxDelta moves away).
float MoveTowards(float current, float target, float maxDelta);
// MoveTowards for angles in degrees, along the shorter way round.
float MoveTowardsAngle(float current, float target, float maxDelta);

// One critically damped smoothing step over deltaTime seconds toward target, reaching it in
// roughly smoothTime seconds and never overshooting. velocity (units per second) is carried
// between calls by the caller. maxSpeed limits the speed; deltaTime <= 0 leaves everything as is.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
// SmoothDamp for angles in degrees, along the shorter way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed = kInfinity);

// Rounding to int: to the nearest integer with halves to even, down, up.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

}  // namespace engine
