/*
 * Implements wrapping, stepping, damping and rounding on single floats. Angle functions first
 * reduce the problem to a signed shortest difference built on Repeat, then hand it to the plain
 * linear version. The damping functions keep no state of their own: the caller must pass the same
 * velocity variable back on each step.
 */
#include "engine/math/Scalar.h"

#include <algorithm>

namespace engine {

namespace {

// Keeps 2 / smoothTime finite when the caller passes zero or a negative time.
constexpr float kMinSmoothTime = 0.0001f;

// A float already rounded to a whole number, as an int; NaN gives 0, out of range saturates.
int SaturatingToInt(float whole) {
    if (std::isnan(whole)) {
        return 0;
    }
    // The literal rounds to 2^31 as a float, the first value an int cannot hold; the next float
    // below it, 2147483520, converts normally.
    if (whole >= 2147483647.0f) {
        return std::numeric_limits<int>::max();
    }
    if (whole <= -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(whole);
}

// True when a step from current ended at or beyond target; a step that starts on the target
// counts too, so a leftover velocity never carries it away.
bool ReachesOrPasses(float current, float target, float output) {
    if (current < target) {
        return output >= target;
    }
    if (current > target) {
        return output <= target;
    }
    return true;
}

}  // namespace

bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    // The relative part dominates for large values: at 1000000 the tolerance is about 1. Near zero
    // the fixed floor of about 9.5e-7 takes over.
    const float tolerance = std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float Repeat(float t, float length) {
    if (length == 0.0f) {
        return 0.0f;
    }
    // floor, unlike truncation, wraps negatives upward: Repeat(-30, 360) is -30 + 360 = 330. Clamp
    // bounds the rounding error.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    const float wrapped = Repeat(t, length * 2.0f);
    // For PingPong(7, 5), wrapped is 7 and the result is 5 - 2 = 3, on the way back down.
    return length - std::fabs(wrapped - length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10, Repeat(-340, 360) gives 20; from 10 to 350 it gives 340, which becomes -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // Steps along the unwrapped difference, so the result may leave [0, 360): 350 toward 10 by 15
    // gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Written as a negation so that NaN also returns early, with velocity untouched.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of exp(-x), which stays between 0 and 1 for any positive x.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float reachable = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = reachable + (change + temp) * decay;
    // Tested against the real target, not the limited goal; clearing velocity stops the next step
    // from drifting off.
    if (ReachesOrPasses(current, target, output)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
    const float unwrappedTarget = current + DeltaAngle(current, target);
    return SmoothDamp(current, unwrappedTarget, velocity, smoothTime, deltaTime, maxSpeed);
}

int RoundToInt(float value) {
    // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5
    // gives 4.
    return SaturatingToInt(std::nearbyint(value));
}
int FloorToInt(float value) {
    return SaturatingToInt(std::floor(value));
}
int CeilToInt(float value) {
    return SaturatingToInt(std::ceil(value));
}

}  // namespace engine
