#pragma once

#include "engine/device/JavaBridge.h"
#include "services/haptics/HapticsBase.h"

namespace QvHaptics::Haptics {

// The Android view's built-in haptic feedback, through the Java bridge: the engine player's view
// performs the virtual-key feedback, whatever the type. Supported on devices with more than
// 1023 MB of memory.
class HapticsAndroid final : public HapticsBase {
public:
    // Reads the virtual-key feedback constant and takes the current activity's player view.
    HapticsAndroid();

    bool IsSupported() override;
    void Trigger(int type) override;

    int HapticFeedbackConstantsKey = 0;
    engine::JavaInstance EnginePlayerView;
};

}  // namespace QvHaptics::Haptics
