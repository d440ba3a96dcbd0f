#pragma once

#include <algorithm>
#include <functional>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "toolkit/easing/QvEase.h"

// Pieces shared by the tween routines of CoroutineUtils.
namespace QvGameplay::tween_detail {

inline float FrameTime(bool unscaledTime) {
    return unscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

// elapsed / duration; 1 once a duration of 0 or less has begun.
inline float Fraction(float elapsed, float duration) {
    return duration > 0.0f ? elapsed / duration : 1.0f;
}

inline float LimitIf(bool clamp, float value) {
    return clamp ? std::clamp(value, 0.0f, 1.0f) : value;
}

inline void LogStopped(std::string_view routine, std::string_view reason) {
    engine::Log::Warning(std::string(routine) + " stopped: " + std::string(reason));
}

// Applies a value; false when its target is gone.
template <class T>
using Apply = std::function<bool(const T&)>;

// The position, scale and value loop: while elapsed <= duration, steps elapsed by the frame
// time and applies start + (end - start) x ease(fraction). Afterwards hands `end` to snap (when
// present), then runs finished. A missing or vanished target ends it without finishing.
template <class T>
engine::Routine TweenLoop(const char* name, T start, T end, float duration, Apply<T> apply,
                          QvEase::EaseFunction ease, std::function<void()> finished, bool clamp,
                          bool unscaledTime, Apply<T> snap = {}) {
    if (!apply || !ease) {
        LogStopped(name, "no value target");
        co_return;
    }
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        elapsed += FrameTime(unscaledTime);
        const float k = LimitIf(clamp, ease(LimitIf(clamp, Fraction(elapsed, duration))));
        if (!apply(start + (end - start) * k)) {
            LogStopped(name, "target gone");
            co_return;
        }
        co_await engine::WaitForFrame{};
    }
    if (snap && !snap(end)) {
        LogStopped(name, "target gone");
        co_return;
    }
    if (finished)
        finished();
}

}  // namespace QvGameplay::tween_detail
