/*
 * Supplies frame time, either from the steady clock or by counting ticks of a set step.
 */
#include "engine/time/Clock.h"

namespace engine {

double RealClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

double SteppedClock::Tick() {
    ++m_ticksSinceBase;
    return Now();
}

double SteppedClock::Now() const {
    return m_base + static_cast<double>(m_ticksSinceBase) * m_step;
}

void SteppedClock::SetStep(double step) {
    // Banks the time passed at the old step, so changing it does not shift Now.
    m_base += static_cast<double>(m_ticksSinceBase) * m_step;
    m_ticksSinceBase = 0;
    m_step = step;
}

}  // namespace engine
