/*
 * Defines a float colour for arithmetic and a byte colour for compact storage, with conversions
 * between them. The operators treat alpha like the other channels and leave results unclamped, so
 * values outside [0, 1] survive until ToColor32 clamps them.
 */
#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

// A colour with 8 bits per channel.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    // A default Color32 is fully transparent black, as is a default Color.
    std::uint8_t a = 0;

    friend bool operator==(const Color32&, const Color32&) = default;
};

// A linear RGBA colour, channels nominally in [0, 1] (arithmetic does not clamp).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    // Alpha defaults to 1 here, so Color(0, 0, 0) is opaque while Color() is transparent.
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    // Explicit, so a Vector4 does not silently become a colour.
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    // Each channel is value / 255.
    static constexpr Color FromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                     std::uint8_t alpha = 255) {
        // Dividing by a float avoids integer division, which would turn every byte below 255 into
        // 0.
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    static Color FromColor32(const Color32& c) { return FromBytes(c.r, c.g, c.b, c.a); }
    // Each channel clamped to [0, 1], times 255, rounded to the nearest byte.
    Color32 ToColor32() const;

    // Only declared here because Color is still incomplete inside its own body; the values are
    // defined after the class.
    static const Color White;
    static const Color Black;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Yellow;
    static const Color Cyan;
    static const Color Magenta;
    static const Color Gray;
    static const Color Clear;

    constexpr Color& operator+=(const Color& o) { return *this = *this + o; }
    constexpr Color& operator-=(const Color& o) { return *this = *this - o; }
    constexpr Color& operator*=(float s) { return *this = *this * s; }

    // Alpha is summed too: adding two opaque colours gives alpha 2.
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    // Subtracting one opaque colour from another leaves alpha 0.
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Multiplies channel by channel, so White leaves the other colour unchanged.
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& c, float s) {
        return {c.r * s, c.g * s, c.b * s, c.a * s};
    }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    // A zero divisor is not checked and yields infinities or NaN.
    friend constexpr Color operator/(const Color& c, float s) {
        return {c.r / s, c.g / s, c.b / s, c.a / s};
    }
    // Exact float comparison, so colours that differ only by rounding are unequal.
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Inline gives the constants a single definition even though many source files include this
// header.
inline constexpr Color Color::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Blue{0.0f, 0.0f, 1.0f, 1.0f};
// Not full green plus red: it converts to the bytes 255, 235, 4.
inline constexpr Color Color::Yellow{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color Color::Cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::Clear{0.0f, 0.0f, 0.0f, 0.0f};

// Per-channel interpolation; Lerp clamps t to [0, 1].
Color LerpUnclamped(const Color& a, const Color& b, float t);
Color Lerp(const Color& a, const Color& b, float t);

// An opaque colour from hue, saturation and value, each in [0, 1] (hue wraps round).
Color HSVToRGB(float hue, float saturation, float value);

}  // namespace engine
