/*
 * Eases a displayed counter toward its target in shrinking steps, and spaces haptic ticks by
 * accumulated frame time.
 */
#include "metagame/bank/TallyStep.h"

#include <algorithm>

#include "core/facade/Vorlane.h"
#include "engine/time/Time.h"

namespace QvGameplay {

std::int64_t NextTallyValue(std::int64_t shown, std::int64_t target, int speed) {
    if (shown == target) {
        return shown;
    }
    std::int64_t step = (target - shown) / std::max(speed, 1);
    // With 97 shown, target 100 and speed 10, 3 / 10 truncates to 0; without this unit step the
    // counter would stall.
    if (step == 0) {
        step = target > shown ? 1 : -1;
    }
    return shown + step;
}

void TallyHaptics::Step(QvCore::Services::HapticType type, float interval) {
    m_timer += engine::Time::DeltaTime();
    if (m_timer >= interval) {
        Vorlane::TriggerHaptics(type);
        // Subtracting the interval carries the overshoot into the next tick.
        m_timer -= interval;
    }
}

}  // namespace QvGameplay
