#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

// A caller's handle on a tween, for fluent settings and later control. Cheap to copy; never
// keeps the tween alive: once the tween has ended (and been removed) the handle reads inactive
// and its calls do nothing. Settings are meant for the frame the tween is made, before it plays.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : m_tween(std::move(tween)) {}

    // Ease::OutQuad unless set; an Ease or an AnimationCurve.
    TweenHandle& SetEase(Easing easing);
    TweenHandle& SetDelay(float seconds);
    // count passes in all (1: once); -1 repeats until killed.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // Real seconds, whatever the time scale.
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    // Tween from the given end value back to the current one, which is read now; the given
    // value is applied at once. Value tweens only (not paths or punches).
    TweenHandle& From();
    // After every applied value (also the last one).
    TweenHandle& OnUpdate(std::function<void()> callback);
    // Once, when the last pass ends or the tween is completed early.
    TweenHandle& OnComplete(std::function<void()> callback);

    // Playing: neither completed nor killed.
    bool IsActive() const;
    // Ends it: where it is without callbacks, or (complete) at its end value with them.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    // The current pass's playhead in [0, 1], not eased, 1 at the end value (it runs back in a
    // backward yoyo pass); 0 for an empty handle.
    float ElapsedDirectionalFraction() const;
    int CompletedLoops() const;

private:
    std::weak_ptr<Tween> m_tween;
};

}  // namespace engine
