/*
 * Checks the conversion of pointer pixels into density-scaled units and into screen widths. The
 * scale is computed when the utilities are configured and then kept, so a test changes the screen,
 * runs a frame and configures before it reads a position.
 */
#include "toolkit/input/ControlUtils.h"

#include "InputTest.h"

namespace {

using QvGameplay::ControlUtils;

class ControlUtilsTest : public toolkit_test::InputTest {
protected:
    // The frame delivers the scheduled screen size; configuring before it would still read the old
    // one.
    void SetScreen(int width, int height, float dpi) {
        script->SetScreen(Next(), width, height, dpi);
        Frames(1);
        ControlUtils::Configure();
    }
};

struct ScaleCase {
    int width;
    float dpi;
    float pixelX;
    float expectedX;
};

// For 2000 px at 160 dpi the divisor is 12.5, so pixel 500 becomes 40. Without a usable dpi, 217
// stands in.
TEST_F(ControlUtilsTest, PixelsAreDividedByWidthOverDpiOnBothAxes) {
    const ScaleCase cases[] = {
        {1080, 432.0f, 1080.0f, 432.0f},  // 0.4 units per pixel: the right edge is at dpi
        {1080, 432.0f, 1.0f, 0.4f},      {1000, 0.0f, 1000.0f, 217.0f},  // no dpi reported
        {1000, 1e-9f, 500.0f, 108.5f},                                   // about 0 counts as none
        {2000, 160.0f, 500.0f, 40.0f},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px at " << c.dpi << " dpi");
        SetScreen(c.width, 2000, c.dpi);
        Press(0, {c.pixelX, c.pixelX / 2.0f});
        const engine::Vector3 scaled = ControlUtils::GetScaledMousePos();
        EXPECT_NEAR(scaled.x, c.expectedX, 1e-3f);
        EXPECT_NEAR(scaled.y, c.expectedX / 2.0f, 1e-3f);
        EXPECT_EQ(scaled.z, 0.0f);
        Release(0, {c.pixelX, c.pixelX / 2.0f});
    }
}

// At the old 0.4 units per pixel, 540 px gives 216; after configuring for the new width it gives
// 217.
TEST_F(ControlUtilsTest, TheScalersStayUntilConfiguredAgain) {
    SetScreen(1080, 1920, 432.0f);
    script->SetScreen(Next(), 540, 960, 0.0f);
    script->Press(Next(), 0, {540.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(ControlUtils::GetScaledMousePos().x, 216.0f, 1e-3f);
    ControlUtils::Configure();
    EXPECT_NEAR(ControlUtils::GetScaledMousePos().x, 217.0f, 1e-3f);
}

// Both axes are divided by the width of 1000, so y reaches 1.5 on this tall screen.
TEST_F(ControlUtilsTest, UnescaledPositionIsInScreenWidthsOnBothAxes) {
    Press(0, {250.0f, 1500.0f});
    const engine::Vector2 position = QvGameplay::InputExtension::unescaledMousePosition();
    EXPECT_FLOAT_EQ(position.x, 0.25f);
    EXPECT_FLOAT_EQ(position.y, 1.5f);
}

}  // namespace
