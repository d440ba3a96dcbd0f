/*
 * Checks that smoothed values approach their target from the right side and settle there. Each
 * SmoothDamp call advances by the current frame time, so repeated calls need no frames in between.
 */
#include "toolkit/maths/SmoothDamp.h"

#include "engine/math/Scalar.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace {

// One frame run, so every smoothing step covers the 0.02 s frame time.
class SmoothDampTest : public testing_support::EngineTest {
protected:
    SmoothDampTest() { Frames(1); }
};

TEST_F(SmoothDampTest, AnAngleTakesTheShortWayRound) {
    ASSERT_FLOAT_EQ(engine::Time::DeltaTime(), 0.02f);
    QvGameplay::SmoothDampAngle angle(350.0f, 0.2f);
    angle.SmoothDamp(10.0f);
    // From 350 to 10 the short way is 20 degrees up through 360, not 340 down.
    EXPECT_GT(angle.CurrentValue(), 350.0f);
    EXPECT_GT(angle.m_speed, 0.0f);
    for (int i = 0; i < 100; ++i) {
        angle.SmoothDamp(10.0f);
    }
    // DeltaAngle ignores whole turns, so a value near 370 also counts as 10.
    EXPECT_NEAR(engine::DeltaAngle(angle.CurrentValue(), 10.0f), 0.0f, 0.01f);
}

TEST_F(SmoothDampTest, ValuesSettleOnTheTargetWithoutOvershoot) {
    QvGameplay::SmoothDampFloat value(0.0f, 0.1f);
    QvGameplay::SmoothDampVector3 vector({0, 0, 0}, 0.1f);
    float previous = 0.0f;
    for (int i = 0; i < 60; ++i) {
        value.SmoothDamp(5.0f);
        vector.SmoothDamp({0, 0, -5});
        EXPECT_GE(value.CurrentValue(), previous);
        EXPECT_LE(value.CurrentValue(), 5.0f);
        previous = value.CurrentValue();
    }
    EXPECT_NEAR(value.CurrentValue(), 5.0f, 0.01f);
    EXPECT_NEAR(vector.CurrentValue().z, -5.0f, 0.01f);
}

}  // namespace
