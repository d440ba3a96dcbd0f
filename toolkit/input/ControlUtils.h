#pragma once

#include "engine/math/Vector.h"

namespace QvGameplay {

// Pointer positions in device-independent units: pixels divided by (screen width / dpi) on
// both axes, so the full screen width is dpi units long (DEFAULT_DPI when the device reports
// none). The scalers are computed on first use, once per run, or again by Configure.
// Main thread.
class ControlUtils {
public:
    static constexpr float DEFAULT_DPI = 217.0f;

    // The pointer's pixel position scaled on x and y; z unchanged.
    static engine::Vector3 GetScaledMousePos();
    // Reads the screen width and dpi now.
    static void Configure();

private:
    static inline float s_xScreenScaler = 1.0f;
    static inline float s_yScreenScaler = 1.0f;
    static inline bool s_hasConfigured = false;
};

// Pointer positions in screen-width units: pixels divided by the screen width on both axes.
class InputExtension {
public:
    static engine::Vector2 unescaledMousePosition();
};

}  // namespace QvGameplay
