#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// Scene-wide lighting: a sky-to-ground ambient and the light used when no Light is enabled.
struct RenderSettings {
    Color ambientSky{0.58f, 0.64f, 0.74f, 1.0f};
    Color ambientGround{0.36f, 0.34f, 0.33f, 1.0f};
    Color defaultLightColor{1.0f, 0.97f, 0.92f, 1.0f};
    Vector3 defaultLightDirection{0.35f, -0.8f, 0.5f};  // the way the light travels
};

// An extra pass after the transparent surfaces: what has been drawn is copied into the global
// texture `textureName`, then the renderers on `layerMask`'s layers are drawn back to front,
// their materials free to read that texture. Those layers are left out of the regular passes.
struct GrabPassSettings {
    std::string textureName = "_GrabPassTransparent";
    std::uint32_t layerMask = 0;
};

}  // namespace engine
