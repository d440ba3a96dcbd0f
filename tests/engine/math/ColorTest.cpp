/*
 * Checks the color conversions and blending against fixed values. Results with rounding error go
 * through ColorsNear; the byte and vector conversions are compared exactly.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

::testing::AssertionResult ColorsNear(const Color& actual, const Color& expected) {
    // The largest difference over the four channels, so one wrong channel is enough to fail.
    const float error =
        std::fmax(std::fmax(std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g)),
                  std::fmax(std::fabs(actual.b - expected.b), std::fabs(actual.a - expected.a)));
    if (error < 1e-5f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ")";
}

TEST(ColorTest, HsvToRgb) {
    struct Case {
        float h, s, v;
        Color expected;
    };
    // Hue runs from 0 to 1 for a full turn, so 1 is red again, and with no saturation the hue does
    // not matter. In the last row the lowest channel is 0.8 * (1 - 0.5) = 0.4, and red lies
    // halfway between that and 0.8.
    const Case cases[] = {
        {0, 1, 1, Color::Red},
        {1.0f / 3.0f, 1, 1, Color::Green},
        {2.0f / 3.0f, 1, 1, Color::Blue},
        {1.0f / 6.0f, 1, 1, {1, 1, 0}},
        {0.5f, 1, 1, Color::Cyan},
        {5.0f / 6.0f, 1, 1, Color::Magenta},
        {1, 1, 1, Color::Red},
        {0.3f, 0, 0.5f, Color::Gray},
        {0.25f, 0.5f, 0.8f, {0.6f, 0.8f, 0.4f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(ColorsNear(HSVToRGB(c.h, c.s, c.v), c.expected)) << c.h << " " << c.s;
    }
}

TEST(ColorTest, BytesRoundAndClamp) {
    // Values outside 0 to 1 are clamped, and 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ((Color{1.2f, 0.5f, -0.1f, 1.0f}.ToColor32()), (Color32{255, 128, 0, 255}));
    EXPECT_EQ(Color::FromBytes(255, 0, 51), (Color{1, 0, 0.2f, 1}));
    const Color32 bytes{12, 34, 56, 78};
    EXPECT_EQ(Color::FromColor32(bytes).ToColor32(), bytes);
}

TEST(ColorTest, LerpBlendsEveryChannel) {
    EXPECT_TRUE(ColorsNear(Lerp(Color::Black, Color::White, 0.25f), {0.25f, 0.25f, 0.25f, 1}));
    // A factor of 2 is clamped to 1 and gives the end color.
    EXPECT_TRUE(ColorsNear(Lerp(Color::Clear, Color::Red, 2.0f), Color::Red));
    // The vector conversions do not clamp: channels above 1 survive both ways.
    EXPECT_EQ(Color(Vector4(1, 2, 3, 4)).ToVector4(), Vector4(1, 2, 3, 4));
}

}  // namespace
}  // namespace engine
