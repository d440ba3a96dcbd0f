#pragma once

#include <optional>
#include <utility>

#include "engine/math/AnimationCurve.h"

namespace engine {

// Named easing curves (Penner's equations, and a flash): map the elapsed fraction x in [0, 1] to
// the eased fraction, 0 at x = 0 and 1 at x = 1. Back and Elastic overshoot; nothing clamps.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // The whole way in the first half (a sine rise), then one flicker back by FLASH_DIP and
    // home again.
    Flash,
};

inline constexpr float FLASH_DIP = 0.2f;

// The eased fraction; exactly 0 at x = 0 and exactly 1 at x = 1 for every curve.
float Evaluate(Ease ease, float x);

// A tween's easing: a named curve, or an authored AnimationCurve evaluated at the elapsed
// fraction (its own values, which may end anywhere).
class Easing {
public:
    Easing() = default;
    Easing(Ease ease) : m_ease(ease) {}
    Easing(AnimationCurve curve) : m_curve(std::move(curve)) {}

    float operator()(float x) const { return m_curve ? m_curve->Evaluate(x) : Evaluate(m_ease, x); }

private:
    Ease m_ease = Ease::Linear;
    std::optional<AnimationCurve> m_curve;
};

}  // namespace engine
