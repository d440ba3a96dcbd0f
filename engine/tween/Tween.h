#pragma once

#include <functional>
#include <memory>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenAnimator.h"

namespace engine {

enum class LoopType {
    Restart,      // every pass runs from the start to the end
    Yoyo,         // every second pass runs backwards, from the end to the start
    Incremental,  // every pass goes on from where the previous one ended
};

// One running tween: its timing, loops, easing and callbacks around an animator. Owned by the
// TweenSystem; reached through TweenHandle. A tween with an owner stops silently (no callbacks)
// once the owner is destroyed. Main thread.
class Tween {
public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    // owner may be nullptr (a tween of plain values, never stopped by a destruction).
    Tween(std::unique_ptr<TweenAnimator> animator, float duration, Object* owner);

    // Settings take effect when given before the tween starts playing (in the frame it is made).
    void SetEasing(Easing easing) { m_easing = std::move(easing); }
    void SetDelay(float seconds) { m_delayLeft = seconds; }
    // count passes in all (1: once); -1 repeats until killed.
    void SetLoops(int count, LoopType type);
    void SetUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }
    void MakeFrom();
    void SetOnUpdate(std::function<void()> callback) { m_onUpdate = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { m_onComplete = std::move(callback); }

    // One frame: scaled and real seconds passed.
    void Update(float scaledSeconds, float realSeconds);
    // Jumps to the end of the last pass (the current pass when it loops forever), runs the
    // update and completion callbacks and ends.
    void Complete();
    // Ends at once, where it is, without callbacks.
    void Kill() { m_killed = true; }

    bool IsActive() const { return !m_killed && !m_completed; }
    // The playhead of the current pass in [0, 1], not eased, following the value: it runs back
    // from 1 to 0 in a backward yoyo pass.
    float ElapsedDirectionalFraction() const;
    int CompletedLoops() const { return m_completed ? m_pass + 1 : m_pass; }
    // The owner's identity (kill by target); nullptr without an owner.
    const void* Target() const { return m_owner.Key(); }

private:
    bool IsOwnerGone() const { return m_owner.Key() != nullptr && !m_owner.IsSet(); }
    bool IsForward() const { return m_loopType != LoopType::Yoyo || m_pass % 2 == 0; }
    bool IsLastPass() const { return m_loops >= 0 && m_pass + 1 >= m_loops; }
    void Start();
    void Advance(float seconds);
    void MoveToLastPass();
    void ApplyAndReport();
    void Finish();

    std::unique_ptr<TweenAnimator> m_animator;
    Ref<Object> m_owner;
    float m_duration;
    Easing m_easing{kDefaultEase};
    float m_delayLeft = 0.0f;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    bool m_unscaledTime = false;
    std::function<void()> m_onUpdate;
    std::function<void()> m_onComplete;

    bool m_started = false;
    bool m_completed = false;
    bool m_killed = false;
    int m_pass = 0;
    float m_position = 0.0f;  // seconds into the current pass
};

}  // namespace engine
