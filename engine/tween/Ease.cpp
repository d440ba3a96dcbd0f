/*
 * Turns a tween's progress into an eased value for each Ease curve. Where a family has an in
 * curve, Out and InOut can derive the other two shapes by mirroring it; some curves have their own
 * formula instead. Evaluate returns 0 and 1 untouched and passes everything else to
 * EvaluateInside, without clamping x.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;
constexpr float kBounceN = 7.5625f;
constexpr float kBounceD = 2.75f;

// In-out from an in curve: the in curve over the first half, mirrored over the second.
template <class In>
float InOut(float x, In in) {
    // Halving keeps the two parts meeting at 0.5. With a square as the in curve, 0.25 gives 0.25 /
    // 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
    return x < 0.5f ? in(2.0f * x) / 2.0f : 1.0f - in(2.0f - 2.0f * x) / 2.0f;
}

float Power(float x, int power) {
    float result = 1.0f;
    for (int i = 0; i < power; ++i) {
        result *= x;
    }
    return result;
}

float InExpo(float x) {
    // At 0 this gives 2^-10, about 0.001, and not 0; Evaluate's test for the exact ends hides that
    // step.
    return std::exp2(10.0f * x - 10.0f);
}

float InCirc(float x) {
    // The max keeps an x slightly beyond 1 from giving the square root a negative number, and so
    // NaN.
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x));
}

float InBack(float x) {
    // The square term outweighs the cube at first, so the curve dips below 0 before it rises: at
    // 0.5 it is about -0.088.
    return (kBack + 1.0f) * x * x * x - kBack * x * x;
}

float InBackForInOut(float x) {
    // The same polynomial as InBack, factored, with a larger constant for a deeper dip, since
    // InOut halves the result.
    return x * x * ((kBackInOut + 1.0f) * x - kBackInOut);
}

float InElastic(float x) {
    // The phase makes the curve end at 1: for x = 1 the angle is -0.75 * 2 pi / 3 = -pi / 2, whose
    // sine is -1.
    return -std::exp2(10.0f * x - 10.0f) * std::sin((10.0f * x - 10.75f) * kElastic);
}

float InElasticForInOut(float x) {
    // The offset belongs to this period: at 1, -1.125 * 2 pi / 4.5 is again -pi / 2. Change the
    // two together.
    return -std::exp2(10.0f * x - 10.0f) * std::sin((10.0f * x - 11.125f) * kElasticInOut);
}

// Four arcs of one parabola, each shifted to its own centre and raised so that neighbours meet at
// 1. For x = 0.5 the second arc applies: x becomes -1/22, and the result is 0.015625 + 0.75 =
// 0.765625.
float OutBounce(float x) {
    if (x < 1.0f / kBounceD) {
        return kBounceN * x * x;
    }
    if (x < 2.0f / kBounceD) {
        x -= 1.5f / kBounceD;
        return kBounceN * x * x + 0.75f;
    }
    if (x < 2.5f / kBounceD) {
        x -= 2.25f / kBounceD;
        return kBounceN * x * x + 0.9375f;
    }
    x -= 2.625f / kBounceD;
    return kBounceN * x * x + 0.984375f;
}

float InBounce(float x) {
    return 1.0f - OutBounce(1.0f - x);
}

// Out curve from an in curve: the in curve played backwards and upside down.
template <class In>
float Out(float x, In in) {
    return 1.0f - in(1.0f - x);
}

float EvaluateInside(Ease ease, float x) {
    // The inner lambda holds n by value, because it is used after the outer call has returned.
    const auto power = [](int n) { return [n](float v) { return Power(v, n); }; };
    const auto sine = [](float v) { return 1.0f - std::cos(v * kPi / 2.0f); };
    switch (ease) {
        case Ease::Linear:
            return x;
        case Ease::InSine:
            return sine(x);
        case Ease::OutSine:
            return std::sin(x * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * x) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return Power(x, 2);
        case Ease::OutQuad:
            return Out(x, power(2));
        case Ease::InOutQuad:
            return InOut(x, power(2));
        case Ease::InCubic:
            return Power(x, 3);
        case Ease::OutCubic:
            return Out(x, power(3));
        case Ease::InOutCubic:
            return InOut(x, power(3));
        case Ease::InQuart:
            return Power(x, 4);
        case Ease::OutQuart:
            return Out(x, power(4));
        case Ease::InOutQuart:
            return InOut(x, power(4));
        case Ease::InQuint:
            return Power(x, 5);
        case Ease::OutQuint:
            return Out(x, power(5));
        case Ease::InOutQuint:
            return InOut(x, power(5));
        case Ease::InExpo:
            return InExpo(x);
        case Ease::OutExpo:
            return Out(x, InExpo);
        case Ease::InOutExpo:
            return InOut(x, InExpo);
        case Ease::InCirc:
            return InCirc(x);
        case Ease::OutCirc:
            return Out(x, InCirc);
        case Ease::InOutCirc:
            return InOut(x, InCirc);
        case Ease::InBack:
            return InBack(x);
        case Ease::OutBack:
            return Out(x, InBack);
        case Ease::InOutBack:
            return InOut(x, InBackForInOut);
        case Ease::InElastic:
            return InElastic(x);
        case Ease::OutElastic:
            return Out(x, InElastic);
        case Ease::InOutElastic:
            return InOut(x, InElasticForInOut);
        case Ease::InBounce:
            return InBounce(x);
        case Ease::OutBounce:
            return OutBounce(x);
        case Ease::InOutBounce:
            return InOut(x, InBounce);
        case Ease::Flash:
            // Rises to 1 at the halfway point, dips to 1 - FLASH_DIP at 0.75 and comes back to 1.
            // Both halves give 1 at 0.5, so there is no jump.
            return x < 0.5f ? std::sin(x * kPi)
                            : 1.0f - FLASH_DIP * std::sin((2.0f * x - 1.0f) * kPi);
    }
    // Reached by an Ease value without a case, which then behaves as Linear.
    return x;
}

}  // namespace

float Evaluate(Ease ease, float x) {
    if (x == 0.0f || x == 1.0f) {
        return x;
    }
    return EvaluateInside(ease, x);
}

}  // namespace engine
