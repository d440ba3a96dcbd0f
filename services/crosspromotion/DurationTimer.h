/*
 * Counts a settable number of seconds down and tells listeners through a shared static event
 * rather than a callback. The full time is authored or set first, then StartTimer copies it into
 * the remaining time, and Update does the rest.
 */
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvXPromo {

// A count-down on unscaled time that raises OnDurationTimerEndedEvent once when it runs out.
// Main thread.
class DurationTimer final : public engine::Behaviour {
    ENGINE_COMPONENT(DurationTimer, "QvXPromo.DurationTimer")
public:
    DurationTimer() = default;
    DurationTimer(const DurationTimer&) = default;

    static void Reflect(engine::TypeBuilder<DurationTimer>& t) {
        t.Field("m_fullTime", &DurationTimer::m_fullTime);
    }

    void StartTimer();
    // Takes effect at the next StartTimer; a count already running keeps its remaining time.
    void SetTotalTime(int seconds) { m_fullTime = static_cast<float>(seconds); }
    // Pauses or resumes without refilling the remaining time.
    void EnableTimer(bool running) { m_startTime = running; }
    bool IsRunning() const { return m_startTime; }
    float GetTimeRemaining() const { return m_timeRemaining; }

    float m_fullTime = 10.0f;

protected:
    void Update() override;

private:
    float m_timeRemaining = 0.0f;
    bool m_startTime = false;
};

}  // namespace QvXPromo
