#pragma once

#include <cstdint>

#include "core/services/PlayerServices.h"

namespace QvGameplay {

// The next shown value of a counter tallying toward its target: (target - shown) / speed
// (integer division, speed at least 1) or, when that is 0, one unit toward the target.
std::int64_t NextTallyValue(std::int64_t shown, std::int64_t target, int speed);

// Paces the haptic ticks of a tally: each step adds the frame time and triggers the haptic type
// through the facade once `interval` seconds have gathered.
class TallyHaptics {
public:
    void Step(QvCore::Services::HapticType type, float interval);

private:
    float m_timer = 0.0f;
};

}  // namespace QvGameplay
