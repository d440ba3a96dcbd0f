/*
 * Saves the scale before zeroing it; Update zeroes it again over whatever set it meanwhile.
 */
#include "toolkit/widgets/TimeStopper.h"

#include "engine/time/Time.h"

void TimeStopper::Awake() {
    m_timeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
}

void TimeStopper::Update() {
    engine::Time::SetTimeScale(0.0f);
}

void TimeStopper::OnDestroy() {
    engine::Time::SetTimeScale(m_timeScale);
}
