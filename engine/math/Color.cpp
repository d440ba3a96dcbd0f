/*
 * Converts colours to bytes, interpolates them and builds them from hue, saturation and value.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {

namespace {

std::uint8_t ToByte(float channel) {
    // Clamping must precede the cast: 1.2 would scale to 306 and wrap to 50. A channel of 0.5
    // gives 127.5, which rounds up to 128.
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}

}  // namespace

Color32 Color::ToColor32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return a + (b - a) * t;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Color HSVToRGB(float hue, float saturation, float value) {
    const float sector = Repeat(hue, 1.0f) * 6.0f;
    const auto channel = [&](float offset) {
        // Hue 0 puts red at k = 5, weight 0, so it keeps the full value; green (3) and blue (1)
        // get weight 1 and drop to value * (1 - saturation).
        const float k = Repeat(offset + sector, 6.0f);
        const float weight = Clamp01(std::min(k, 4.0f - k));
        return value * (1.0f - saturation * weight);
    };
    return {channel(5.0f), channel(3.0f), channel(1.0f), 1.0f};
}

}  // namespace engine
