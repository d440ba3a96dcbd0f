#pragma once

namespace QvHaptics::Haptics {

// A device's haptic feedback. Main thread only.
class HapticsBase {
public:
    virtual ~HapticsBase() = default;
    virtual bool IsSupported() = 0;
    // type: a HapticsManager::HapticType value.
    virtual void Trigger(int type) = 0;
};

}  // namespace QvHaptics::Haptics
