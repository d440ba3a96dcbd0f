/*
 * Drives one animator through its delay, its passes and its end. Update spends the frame's time on
 * the delay first, then moves the playhead, eases it and hands the result to the animator before
 * the callbacks run. Complete takes the same route but jumps to the end, skipping any delay left.
 * Once a tween is killed or completed, both return at once.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

Tween::Tween(std::unique_ptr<TweenAnimator> animator, float duration, Object* owner)
    : m_animator(std::move(animator)), m_owner(owner), m_duration(duration) {}

void Tween::SetLoops(int count, LoopType type) {
    // Zero becomes one pass, and a negative count becomes -1, which repeats without end.
    m_loops = count < 0 ? -1 : std::max(1, count);
    m_loopType = type;
}

void Tween::MakeFrom() {
    if (m_started || IsOwnerGone()) {
        return;
    }
    if (!m_animator->MakeFrom()) {
        Log::Warning("Tween: this tween cannot start from its end value");
    }
}

void Tween::Update(float scaledSeconds, float realSeconds) {
    if (!IsActive()) {
        return;
    }
    if (IsOwnerGone()) {
        Kill();
        return;
    }
    float seconds = m_unscaledTime ? realSeconds : scaledSeconds;
    if (m_delayLeft > 0.0f) {
        m_delayLeft -= seconds;
        if (m_delayLeft > 0.0f) {
            return;
        }
        // Time left over from the delay goes into the first pass: 0.10 s of delay and a 0.16 s
        // frame start the tween 0.06 s in.
        seconds = -m_delayLeft;
        m_delayLeft = 0.0f;
    }
    Start();
    Advance(seconds);
    ApplyAndReport();
    if (m_completed) {
        Finish();
    }
}

void Tween::Complete() {
    if (!IsActive()) {
        return;
    }
    if (IsOwnerGone()) {
        Kill();
        return;
    }
    Start();
    MoveToLastPass();
    ApplyAndReport();
    Finish();
}

float Tween::ElapsedDirectionalFraction() const {
    const float fraction = m_duration > 0.0f ? m_position / m_duration : (m_started ? 1.0f : 0.0f);
    // A yoyo of 2 passes ends in a backward one, so its final fraction is 0, the start value.
    return IsForward() ? fraction : 1.0f - fraction;
}

void Tween::Start() {
    if (!m_started) {
        m_started = true;
        m_animator->Begin();
    }
}

void Tween::Advance(float seconds) {
    if (m_duration <= 0.0f) {
        MoveToLastPass();
        return;
    }
    m_position += seconds;
    // A long frame can span several passes: with a duration of 1 s and 3 passes, 2.5 s leads to
    // pass index 2 at 0.5 s. Time beyond the last pass is dropped.
    while (m_position >= m_duration) {
        if (IsLastPass()) {
            m_position = m_duration;
            m_completed = true;
            return;
        }
        m_position -= m_duration;
        ++m_pass;
        if (m_loopType == LoopType::Incremental) {
            m_animator->AdvanceIncrement();
        }
    }
}

void Tween::MoveToLastPass() {
    // Skipped passes still advance the animator, so an incremental loop lands where playing it
    // through would have.
    while (!IsLastPass() && m_loops >= 0) {
        ++m_pass;
        if (m_loopType == LoopType::Incremental) {
            m_animator->AdvanceIncrement();
        }
    }
    m_position = m_duration;
    m_completed = true;
}

void Tween::ApplyAndReport() {
    m_animator->Apply(m_easing(ElapsedDirectionalFraction()));
    if (m_onUpdate) {
        m_onUpdate();
    }
}

void Tween::Finish() {
    // The update callback may have just killed the tween; its completion is then not reported.
    if (!m_killed && m_onComplete) {
        m_onComplete();
    }
}

}  // namespace engine
