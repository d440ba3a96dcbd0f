#include "toolkit/easing/QvEase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace QvGameplay {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kElasticC4 = 2.0f * kPi / 3.0f;
constexpr float kElasticC5 = 2.0f * kPi / 4.5f;

float SafeRoot(float value) {
    return std::sqrt(std::max(0.0f, value));
}

using EasePointer = float (*)(float);

// Indexed by QvEase::Type, LINEAR to IN_OUT_BOUNCE.
constexpr std::array<EasePointer, 31> kCurves = {
    &QvEase::Linear,           &QvEase::EaseInSine,    &QvEase::EaseOutSine,
    &QvEase::EaseInOutSine,    &QvEase::EaseInBack,    &QvEase::EaseOutBack,
    &QvEase::EaseInOutBack,    &QvEase::EaseInQuad,    &QvEase::EaseOutQuad,
    &QvEase::EaseInOutQuad,    &QvEase::EaseInCubic,   &QvEase::EaseOutCubic,
    &QvEase::EaseInOutCubic,   &QvEase::EaseInQuart,   &QvEase::EaseOutQuart,
    &QvEase::EaseInOutQuart,   &QvEase::EaseInQuint,   &QvEase::EaseOutQuint,
    &QvEase::EaseInOutQuint,   &QvEase::EaseInExpo,    &QvEase::EaseOutExpo,
    &QvEase::EaseInOutExpo,    &QvEase::EaseInCirc,    &QvEase::EaseOutCirc,
    &QvEase::EaseInOutCirc,    &QvEase::EaseInElastic, &QvEase::EaseOutElastic,
    &QvEase::EaseInOutElastic, &QvEase::EaseInBounce,  &QvEase::EaseOutBounce,
    &QvEase::EaseInOutBounce,
};

}  // namespace

QvEase::EaseFunction QvEase::GetEase(Type type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kCurves.size() ? kCurves[index] : &Linear;
}

QvEase::EaseFunction QvEase::GetEase(const std::optional<engine::AnimationCurve>& curve) {
    if (!curve)
        return &Linear;
    return [curve = *curve](float x) { return curve.Evaluate(x); };
}

float QvEase::Linear(float x) {
    return x;
}

float QvEase::EaseInSine(float x) {
    return 1.0f - std::cos(x * kPi / 2.0f);
}
float QvEase::EaseOutSine(float x) {
    return std::sin(x * kPi / 2.0f);
}
float QvEase::EaseInOutSine(float x) {
    return -(std::cos(kPi * x) - 1.0f) / 2.0f;
}

float QvEase::EaseInBack(float x) {
    return IN_BACK_C3 * x * x * x - IN_BACK_C1 * x * x;
}
float QvEase::EaseOutBack(float x) {
    const float y = x - 1.0f;
    return 1.0f + OUT_BACK_C3 * y * y * y + OUT_BACK_C1 * y * y;
}
float QvEase::EaseInOutBack(float x) {
    constexpr float c2 = IN_OUT_BACK_C2;
    if (x < 0.5f)
        return std::pow(2.0f * x, 2.0f) * ((c2 + 1.0f) * 2.0f * x - c2) / 2.0f;
    const float y = 2.0f * x - 2.0f;
    return (y * y * ((c2 + 1.0f) * y + c2) + 2.0f) / 2.0f;
}

float QvEase::EaseInQuad(float x) {
    return x * x;
}
float QvEase::EaseOutQuad(float x) {
    return 1.0f - (1.0f - x) * (1.0f - x);
}
float QvEase::EaseInOutQuad(float x) {
    return x < 0.5f ? 2.0f * x * x : 1.0f - std::pow(2.0f - 2.0f * x, 2.0f) / 2.0f;
}

float QvEase::EaseInCubic(float x) {
    return x * x * x;
}
float QvEase::EaseOutCubic(float x) {
    return 1.0f - std::pow(1.0f - x, 3.0f);
}
float QvEase::EaseInOutCubic(float x) {
    return x < 0.5f ? 4.0f * x * x * x : 1.0f - std::pow(2.0f - 2.0f * x, 3.0f) / 2.0f;
}

float QvEase::EaseInQuart(float x) {
    return std::pow(x, 4.0f);
}
float QvEase::EaseOutQuart(float x) {
    return 1.0f - std::pow(1.0f - x, 4.0f);
}
float QvEase::EaseInOutQuart(float x) {
    return x < 0.5f ? 8.0f * std::pow(x, 4.0f) : 1.0f - std::pow(2.0f - 2.0f * x, 4.0f) / 2.0f;
}

float QvEase::EaseInQuint(float x) {
    return std::pow(x, 5.0f);
}
float QvEase::EaseOutQuint(float x) {
    return 1.0f - std::pow(1.0f - x, 5.0f);
}
float QvEase::EaseInOutQuint(float x) {
    return x < 0.5f ? 16.0f * std::pow(x, 5.0f) : 1.0f - std::pow(2.0f - 2.0f * x, 5.0f) / 2.0f;
}

float QvEase::EaseInExpo(float x) {
    return x == 0.0f ? 0.0f : std::exp2(10.0f * x - 10.0f);
}
float QvEase::EaseOutExpo(float x) {
    return x == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * x);
}
float QvEase::EaseInOutExpo(float x) {
    if (x == 0.0f)
        return 0.0f;
    if (x == 1.0f)
        return 1.0f;
    return x < 0.5f ? std::exp2(20.0f * x - 10.0f) / 2.0f
                    : (2.0f - std::exp2(10.0f - 20.0f * x)) / 2.0f;
}

float QvEase::EaseInCirc(float x) {
    return 1.0f - SafeRoot(1.0f - x * x);
}
float QvEase::EaseOutCirc(float x) {
    return SafeRoot(1.0f - (x - 1.0f) * (x - 1.0f));
}
float QvEase::EaseInOutCirc(float x) {
    return x < 0.5f ? (1.0f - SafeRoot(1.0f - std::pow(2.0f * x, 2.0f))) / 2.0f
                    : (SafeRoot(1.0f - std::pow(2.0f - 2.0f * x, 2.0f)) + 1.0f) / 2.0f;
}

float QvEase::EaseInElastic(float x) {
    if (x == 0.0f || x == 1.0f)
        return x;
    return -std::exp2(10.0f * x - 10.0f) * std::sin((10.0f * x - 10.75f) * kElasticC4);
}
float QvEase::EaseOutElastic(float x) {
    if (x == 0.0f || x == 1.0f)
        return x;
    return std::exp2(-10.0f * x) * std::sin((10.0f * x - 0.75f) * kElasticC4) + 1.0f;
}
float QvEase::EaseInOutElastic(float x) {
    if (x == 0.0f || x == 1.0f)
        return x;
    const float wave = std::sin((20.0f * x - 11.125f) * kElasticC5);
    return x < 0.5f ? -(std::exp2(20.0f * x - 10.0f) * wave) / 2.0f
                    : std::exp2(10.0f - 20.0f * x) * wave / 2.0f + 1.0f;
}

float QvEase::EaseInBounce(float x) {
    return 1.0f - EaseOutBounce(1.0f - x);
}
float QvEase::EaseOutBounce(float x) {
    constexpr float n = OUT_BOUNCE_N1;
    constexpr float d = OUT_BOUNCE_D1;
    if (x < 1.0f / d)
        return n * x * x;
    if (x < 2.0f / d)
        return n * std::pow(x - 1.5f / d, 2.0f) + 0.75f;
    if (x < 2.5f / d)
        return n * std::pow(x - 2.25f / d, 2.0f) + 0.9375f;
    return n * std::pow(x - 2.625f / d, 2.0f) + 0.984375f;
}
float QvEase::EaseInOutBounce(float x) {
    return x < 0.5f ? (1.0f - EaseOutBounce(1.0f - 2.0f * x)) / 2.0f
                    : (1.0f + EaseOutBounce(2.0f * x - 1.0f)) / 2.0f;
}

}  // namespace QvGameplay
