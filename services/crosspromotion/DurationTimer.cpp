/*
 * Runs a count-down by taking the unscaled frame time off the remaining seconds in each update and
 * raising the timer-ended event when they run out.
 */
#include "services/crosspromotion/DurationTimer.h"

#include "engine/time/Time.h"
#include "services/crosspromotion/XPromoEvents.h"

namespace QvXPromo {

void DurationTimer::StartTimer() {
    m_startTime = true;
    m_timeRemaining = m_fullTime;
}

void DurationTimer::Update() {
    if (!m_startTime || m_timeRemaining <= 0.0f) {
        return;
    }
    m_timeRemaining -= engine::Time::UnscaledDeltaTime();
    if (m_timeRemaining <= 0.0f) {
        // Both fields are settled before the event, so a listener can call StartTimer again from
        // it.
        m_timeRemaining = 0.0f;
        m_startTime = false;
        XPromoDisplayDriverEvents::SendDurationTimerEndedEvent();
    }
}

}  // namespace QvXPromo
