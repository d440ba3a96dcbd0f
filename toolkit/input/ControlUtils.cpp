/*
 * Scales the pointer's pixels either by cached static factors or by the screen width read at each
 * call. The cached factors keep their values after a resize until Configure runs again.
 */
#include "toolkit/input/ControlUtils.h"

#include "engine/input/Input.h"
#include "engine/math/Scalar.h"

namespace QvGameplay {

engine::Vector3 ControlUtils::GetScaledMousePos() {
    if (!s_hasConfigured) {
        Configure();
    }
    const engine::Vector3 pixels = engine::Input::MousePosition();
    return {pixels.x / s_xScreenScaler, pixels.y / s_yScreenScaler, pixels.z};
}

void ControlUtils::Configure() {
    const float reported = engine::Screen::Dpi();
    const float dpi = engine::Approximately(reported, 0.0f) ? DEFAULT_DPI : reported;
    // A 1080 pixel width at 270 dpi gives 4, so pixel 540 becomes 135.
    s_xScreenScaler = static_cast<float>(engine::Screen::Width()) / dpi;
    s_yScreenScaler = s_xScreenScaler;
    s_hasConfigured = true;
}

engine::Vector2 InputExtension::unescaledMousePosition() {
    const engine::Vector3 pixels = engine::Input::MousePosition();
    const float width = static_cast<float>(engine::Screen::Width());
    return {pixels.x / width, pixels.y / width};
}

}  // namespace QvGameplay
