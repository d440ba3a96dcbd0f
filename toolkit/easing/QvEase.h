#pragma once

#include <functional>
#include <optional>

#include "engine/math/AnimationCurve.h"

namespace QvGameplay {

// Easing curves: each maps the elapsed fraction x of a tween (nominally [0, 1]) to its eased
// fraction. The functions do not clamp x; every curve gives 0 at 0 and 1 at 1.
class QvEase {
public:
    using EaseFunction = std::function<float(float)>;

    enum class Type {
        LINEAR = 0,
        IN_SINE,
        OUT_SINE,
        IN_OUT_SINE,
        IN_BACK,
        OUT_BACK,
        IN_OUT_BACK,
        IN_QUAD,
        OUT_QUAD,
        IN_OUT_QUAD,
        IN_CUBIC,
        OUT_CUBIC,
        IN_OUT_CUBIC,
        IN_QUART,
        OUT_QUART,
        IN_OUT_QUART,
        IN_QUINT,
        OUT_QUINT,
        IN_OUT_QUINT,
        IN_EXPO,
        OUT_EXPO,
        IN_OUT_EXPO,
        IN_CIRC,
        OUT_CIRC,
        IN_OUT_CIRC,
        IN_ELASTIC,
        OUT_ELASTIC,
        IN_OUT_ELASTIC,
        IN_BOUNCE,
        OUT_BOUNCE,
        IN_OUT_BOUNCE,
        NONE,
    };

    static constexpr float IN_BACK_C1 = 1.70158f;
    static constexpr float OUT_BACK_C1 = IN_BACK_C1;
    static constexpr float IN_OUT_BACK_C1 = IN_BACK_C1;
    static constexpr float IN_BACK_C3 = IN_BACK_C1 + 1.0f;
    static constexpr float OUT_BACK_C3 = IN_BACK_C3;
    static constexpr float IN_OUT_BACK_C2 = IN_OUT_BACK_C1 * 1.525f;
    static constexpr float OUT_BOUNCE_N1 = 7.5625f;
    static constexpr float OUT_BOUNCE_D1 = 2.75f;

    // The curve named after type; LINEAR, NONE and unknown values give Linear.
    static EaseFunction GetEase(Type type);
    // Evaluates a copy of the authored curve at x; no curve gives Linear.
    static EaseFunction GetEase(const std::optional<engine::AnimationCurve>& curve);

    static float Linear(float x);
    static float EaseInSine(float x);
    static float EaseOutSine(float x);
    static float EaseInOutSine(float x);
    static float EaseInBack(float x);
    static float EaseOutBack(float x);
    static float EaseInOutBack(float x);
    static float EaseInQuad(float x);
    static float EaseOutQuad(float x);
    static float EaseInOutQuad(float x);
    static float EaseInCubic(float x);
    static float EaseOutCubic(float x);
    static float EaseInOutCubic(float x);
    static float EaseInQuart(float x);
    static float EaseOutQuart(float x);
    static float EaseInOutQuart(float x);
    static float EaseInQuint(float x);
    static float EaseOutQuint(float x);
    static float EaseInOutQuint(float x);
    static float EaseInExpo(float x);
    static float EaseOutExpo(float x);
    static float EaseInOutExpo(float x);
    // The circular curves take the root of max(0, ...): no NaN outside [0, 1].
    static float EaseInCirc(float x);
    static float EaseOutCirc(float x);
    static float EaseInOutCirc(float x);
    static float EaseInElastic(float x);
    static float EaseOutElastic(float x);
    static float EaseInOutElastic(float x);
    static float EaseInBounce(float x);
    static float EaseOutBounce(float x);
    static float EaseInOutBounce(float x);
};

}  // namespace QvGameplay
