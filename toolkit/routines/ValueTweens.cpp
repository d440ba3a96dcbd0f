/*
 * Tweens a float, a vector or a colour and hands each step to a callback instead of writing to an
 * object. The public overloads resolve an Ease or a Curve and await the matching internal
 * function, which goes through ValueLoop to the shared TweenLoop, with Report wrapping the
 * callback. No snap is supplied, so the last value the callback sees is that of the loop's last
 * step. Without a value callback the tween stops with a warning and the finished callback does not
 * run.
 */
#include "toolkit/routines/CoroutineUtils.h"
#include "toolkit/routines/TweenLoop.h"

namespace QvGameplay {

namespace {

// Passes each value to a required callback; empty when the callback is.
template <class T>
tween_detail::Apply<T> Report(std::function<void(T)> callback) {
    // The empty result is how TweenLoop learns that there is nothing to report to. Wrapping an
    // empty std::function would give a non-empty Apply that throws std::bad_function_call on its
    // first call.
    if (!callback)
        return {};
    return [callback = std::move(callback)](const T& value) {
        callback(value);
        // A plain callback has no target that could vanish, so TweenLoop is never told to stop
        // midway.
        return true;
    };
}

template <class T>
engine::Routine ValueLoop(T start, T end, float duration, std::function<void(T)> callback,
                          QvEase::EaseFunction ease, CoroutineUtils::Callback finished, bool clamp,
                          bool unscaledTime) {
    // All three value types log under the name "Lerp", so a warning does not tell which of them
    // stopped.
    return tween_detail::TweenLoop<T>("Lerp", start, end, duration, Report(std::move(callback)),
                                      std::move(ease), std::move(finished), clamp, unscaledTime);
}

}  // namespace

// Takes finishedCallback before ease, while the vector and colour versions take ease first.
engine::Routine CoroutineUtils::LerpFloatInternal(float startValue, float endValue, float duration,
                                                  FloatCallback valueChangedCallback,
                                                  Callback finishedCallback, EaseFunction ease,
                                                  bool clamp, bool unscaledTime) {
    return ValueLoop<float>(startValue, endValue, duration, std::move(valueChangedCallback),
                            std::move(ease), std::move(finishedCallback), clamp, unscaledTime);
}

// One eased fraction drives all components, so the value moves along a straight line: from (0, 0,
// 0) to (10, 0, 4) the fraction 0.5 gives (5, 0, 2).
engine::Routine CoroutineUtils::LerpVectorInternal(engine::Vector3 startValue,
                                                   engine::Vector3 endValue, float duration,
                                                   VectorCallback valueChangedCallback,
                                                   EaseFunction ease, Callback finishedCallback,
                                                   bool clamp, bool unscaledTime) {
    return ValueLoop<engine::Vector3>(startValue, endValue, duration,
                                      std::move(valueChangedCallback), std::move(ease),
                                      std::move(finishedCallback), clamp, unscaledTime);
}

// With clamp off, an ease that overshoots takes the fraction past 1 and so asks for a colour
// beyond endColour.
engine::Routine CoroutineUtils::LerpColourInternal(engine::Color startColour,
                                                   engine::Color endColour, float duration,
                                                   ColourCallback valueChangedCallback,
                                                   EaseFunction ease, Callback finishedCallback,
                                                   bool clamp, bool unscaledTime) {
    return ValueLoop<engine::Color>(startColour, endColour, duration,
                                    std::move(valueChangedCallback), std::move(ease),
                                    std::move(finishedCallback), clamp, unscaledTime);
}

// Awaits the inner routine, so this one ends only after the last step and finishedCallback are
// done.
engine::Routine CoroutineUtils::LerpFloat(float startValue, float endValue, float duration,
                                          FloatCallback valueChangedCallback,
                                          Callback finishedCallback, Ease ease, bool clamp,
                                          bool unscaledTime) {
    co_await LerpFloatInternal(startValue, endValue, duration, std::move(valueChangedCallback),
                               std::move(finishedCallback), QvEase::GetEase(ease), clamp,
                               unscaledTime);
}

engine::Routine CoroutineUtils::LerpFloat(float startValue, float endValue, float duration,
                                          FloatCallback valueChangedCallback,
                                          Callback finishedCallback, Curve curve, bool clamp,
                                          bool unscaledTime) {
    co_await LerpFloatInternal(startValue, endValue, duration, std::move(valueChangedCallback),
                               std::move(finishedCallback), QvEase::GetEase(curve), clamp,
                               unscaledTime);
}

// The ease stands before finishedCallback here, the reverse of LerpFloat.
engine::Routine CoroutineUtils::LerpVector(engine::Vector3 startValue, engine::Vector3 endValue,
                                           float duration, VectorCallback valueChangedCallback,
                                           Ease ease, Callback finishedCallback, bool clamp,
                                           bool unscaledTime) {
    co_await LerpVectorInternal(startValue, endValue, duration, std::move(valueChangedCallback),
                                QvEase::GetEase(ease), std::move(finishedCallback), clamp,
                                unscaledTime);
}

engine::Routine CoroutineUtils::LerpVector(engine::Vector3 startValue, engine::Vector3 endValue,
                                           float duration, VectorCallback valueChangedCallback,
                                           Curve curve, Callback finishedCallback, bool clamp,
                                           bool unscaledTime) {
    co_await LerpVectorInternal(startValue, endValue, duration, std::move(valueChangedCallback),
                                QvEase::GetEase(curve), std::move(finishedCallback), clamp,
                                unscaledTime);
}

engine::Routine CoroutineUtils::LerpColour(engine::Color startColour, engine::Color endColour,
                                           float duration, ColourCallback valueChangedCallback,
                                           Ease ease, Callback finishedCallback, bool clamp,
                                           bool unscaledTime) {
    co_await LerpColourInternal(startColour, endColour, duration, std::move(valueChangedCallback),
                                QvEase::GetEase(ease), std::move(finishedCallback), clamp,
                                unscaledTime);
}

engine::Routine CoroutineUtils::LerpColour(engine::Color startColour, engine::Color endColour,
                                           float duration, ColourCallback valueChangedCallback,
                                           Curve curve, Callback finishedCallback, bool clamp,
                                           bool unscaledTime) {
    co_await LerpColourInternal(startColour, endColour, duration, std::move(valueChangedCallback),
                                QvEase::GetEase(curve), std::move(finishedCallback), clamp,
                                unscaledTime);
}

}  // namespace QvGameplay
