/*
 * Looks up the feedback constant and the player's view once, at construction, and keeps them for
 * later. Each trigger is then a single Java call on the stored view, made without checking
 * IsSupported, which is left to the caller.
 */
#include "services/haptics/HapticsAndroid.h"

#include "engine/device/AndroidStandIns.h"
#include "engine/device/SystemInfo.h"

namespace QvHaptics::Haptics {
namespace {

constexpr int kLargestUnsupportedMemoryMb = 1023;

}  // namespace

HapticsAndroid::HapticsAndroid()
    : HapticFeedbackConstantsKey(engine::JavaClass(engine::android::kHapticFeedbackConstantsClass)
                                     .GetStatic<int>("VIRTUAL_KEY")) {
    const engine::JavaInstance activity(engine::JavaClass(engine::android::kPlayerClass)
                                            .GetStatic<engine::JavaObjectPtr>("currentActivity"),
                                        "currentActivity");
    EnginePlayerView =
        engine::JavaInstance(activity.Get<engine::JavaObjectPtr>("playerView"), "playerView");
}

bool HapticsAndroid::IsSupported() {
    // The comparison is strict: a device reporting 1023 MB is refused and one reporting 1024 MB is
    // accepted.
    return engine::SystemInfo::SystemMemorySize() > kLargestUnsupportedMemoryMb;
}

void HapticsAndroid::Trigger([[maybe_unused]] int type) {
    EnginePlayerView.Call<bool>("performHapticFeedback", HapticFeedbackConstantsKey);
}

}  // namespace QvHaptics::Haptics
