/*
 * Checks the delayed and repeated calls that run as routines on a shared host object, by stepping
 * frames and noting the scaled time at which each action ran. The returned handle tells whether
 * the routine is still going, and either stopping it or destroying the host ends the calls.
 */
#include "core/facade/Vorlane.h"

#include "core/CoreTest.h"
#include "core/utils/CoroutineHelper.h"
#include "engine/object/Objects.h"
#include "engine/time/Time.h"

namespace {

class VorlaneInvokeTest : public core_test::CoreTest {
protected:
    std::function<void()> RecordTime() {
        return [this] { m_runTimes.push_back(engine::Time::ScaledTimeAsDouble()); };
    }
    // Frames of 0.02 s until the scaled clock reads `seconds`.
    void RunUntil(double seconds) {
        // The clock is a sum of many 0.02 steps and may end a hair below the target; without the
        // small margin one frame too many would run.
        while (engine::Time::ScaledTimeAsDouble() + 1e-9 < seconds) {
            Frames(1);
        }
    }

    std::vector<double> m_runTimes;
};

TEST_F(VorlaneInvokeTest, InvokeRunsTheActionOnceAfterTheDelay) {
    const engine::RoutineHandle handle = Vorlane::Invoke(RecordTime(), 1.0f);
    RunUntil(0.98);
    EXPECT_TRUE(m_runTimes.empty());
    RunUntil(3.0);
    ASSERT_EQ(m_runTimes.size(), 1u);
    EXPECT_NEAR(m_runTimes[0], 1.0, 1e-6);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(VorlaneInvokeTest, RepeatingThreeTimesRunsAtOneOneAndAHalfAndTwoAndEndsAtTwoAndAHalf) {
    const engine::RoutineHandle handle = Vorlane::InvokeRepeating(RecordTime(), 1.0f, 0.5f, 3);
    // The third call was at 2.0, but the routine still waits out one more interval after it, so
    // the handle keeps running until 2.5.
    RunUntil(2.48);
    ASSERT_EQ(m_runTimes.size(), 3u);
    EXPECT_NEAR(m_runTimes[0], 1.0, 1e-6);
    EXPECT_NEAR(m_runTimes[1], 1.5, 1e-6);
    EXPECT_NEAR(m_runTimes[2], 2.0, 1e-6);
    EXPECT_TRUE(handle.IsRunning());

    RunUntil(2.5);
    EXPECT_FALSE(handle.IsRunning());
    RunUntil(4.0);
    EXPECT_EQ(m_runTimes.size(), 3u);
}

TEST_F(VorlaneInvokeTest, RepeatingWithNoRepetitionsNeverEnds) {
    const engine::RoutineHandle handle = Vorlane::InvokeRepeating(RecordTime(), 1.0f, 0.5f, 0);
    RunUntil(10.0);
    // Calls from 1.0 to 10.0 in steps of 0.5 make 9 / 0.5 + 1 = 19.
    EXPECT_EQ(m_runTimes.size(), 19u);
    EXPECT_NEAR(m_runTimes.back(), 10.0, 1e-6);
    EXPECT_TRUE(handle.IsRunning());

    QvCore::Utils::CoroutineHelper::Instance()->Stop(handle);
    RunUntil(11.0);
    EXPECT_EQ(m_runTimes.size(), 19u);
}

TEST_F(VorlaneInvokeTest, TheDelayIsInScaledTime) {
    engine::Time::SetTimeScale(0.5f);
    Vorlane::Invoke(RecordTime(), 1.0f);
    // At half speed a frame adds 0.01 s, so 99 frames reach 0.99 s and the next one completes the
    // delay.
    Frames(99);
    EXPECT_TRUE(m_runTimes.empty());
    Frames(1);
    EXPECT_EQ(m_runTimes.size(), 1u);
}

TEST_F(VorlaneInvokeTest, DestroyingTheRoutineHostEndsTheCallsAndTheNextCallMakesANewHost) {
    Vorlane::InvokeRepeating(RecordTime(), 0.0f, 0.5f, 0);
    Frames(1);
    engine::DestroyImmediate(QvCore::Utils::CoroutineHelper::Instance()->GetGameObject());
    // These 50 frames last 1 s, in which a living routine would have run twice more.
    Frames(50);
    EXPECT_EQ(m_runTimes.size(), 1u);

    const engine::RoutineHandle handle = Vorlane::Invoke(RecordTime(), 0.5f);
    Frames(25);
    EXPECT_EQ(m_runTimes.size(), 2u);
    EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
