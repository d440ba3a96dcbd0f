#pragma once

#include "engine/device/HapticRecorder.h"
#include "engine/device/JavaBridge.h"

// The Java side of the engine's Android player and the Android classes it reaches, as the
// desktop plays them through the bridge.
namespace engine::android {

// The engine's player class; static field "currentActivity": the running activity, which has
// "runOnUiThread(Runnable)" (the desktop runs the task at once, on the caller's thread) and the
// field "playerView": the view with "performHapticFeedback(int)" → bool (recorded).
inline constexpr const char* kPlayerClass = "engine.player.Player";
// Static int field "VIRTUAL_KEY".
inline constexpr const char* kHapticFeedbackConstantsClass = "android.view.HapticFeedbackConstants";
inline constexpr int kVirtualKey = 1;

// Registers both classes; the view records into `haptics`, which must outlive the bridge.
void RegisterStandIns(JavaBridge& bridge, HapticRecorder& haptics);

}  // namespace engine::android
