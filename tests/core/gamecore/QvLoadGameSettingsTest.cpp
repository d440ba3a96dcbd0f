/*
 * Tests the short wait that keeps the loading screen open while the game settings load. The
 * component registers itself with the load manager, counts down from 2.5 s by at most 1/30 s a
 * frame, then raises its event once and unregisters.
 */
#include "core/gamecore/QvLoadGameSettings.h"

#include "core/CoreTest.h"
#include "core/facade/Umbrella.h"
#include "core/gamecore/QvLoadEvents.h"
#include "core/gamecore/QvLoadManager.h"

namespace {

using QvGameCore::LoadGame::QvLoadGameSettings;
using QvGameCore::LoadGame::QvLoadManager;

class QvLoadGameSettingsTest : public core_test::CoreTest {
protected:
    QvLoadGameSettingsTest() {
        // Registered before the component is made, so that the component finds the load manager
        // whenever it registers itself.
        QvCore::Umbrella::InitialiseGameCoreUmbrella(m_loadManager);
        m_wait = engine::GameObject::Create("Wait")->AddComponent<QvLoadGameSettings>();
    }

    std::shared_ptr<QvLoadManager> m_loadManager = std::make_shared<QvLoadManager>();
    QvLoadGameSettings* m_wait;
};

TEST_F(QvLoadGameSettingsTest, AFrameOfTwoSecondsCountsAsOneThirtiethOfASecond) {
    SetFrameSeconds(2.0);
    Frames(1);
    // The frame lasts 2 s but is counted as 1/30 s, which leaves about 2.467 s. A single slow
    // frame therefore cannot use up the wait.
    EXPECT_FLOAT_EQ(m_wait->GetTimeRemaining(), 2.5f - 1.0f / 30.0f);
    EXPECT_EQ(m_loadManager->GetRegisteredCount(), 1u);
    EXPECT_GE(QvLoadGameSettings::LoadingStartTime(), 0);
}

TEST_F(QvLoadGameSettingsTest, TheWaitRunsOutOnceAndLetsGoOfTheLoadManager) {
    int runOuts = 0;
    QvCore::Events::Event<>& runOut = QvLoadGameSettings::OnTimerRunOut();
    QvCore::Events::ScopedSubscription counting(runOut,
                                                runOut.Subscribe([&runOuts] { ++runOuts; }));
    SetFrameSeconds(0.5);
    Frames(74);  // 74 frames of at most 1/30 s: 2.47 s
    EXPECT_EQ(runOuts, 0);
    // 75 frames add up to 2.5 s only up to rounding; the 76th makes sure that the limit is passed.
    Frames(2);
    EXPECT_EQ(runOuts, 1);
    // Exactly zero although the frames add up to more than 2.5 s, so the remaining time never
    // shows as negative.
    EXPECT_EQ(m_wait->GetTimeRemaining(), 0.0f);
    EXPECT_EQ(m_loadManager->GetRegisteredCount(), 0u);
    Frames(30);
    EXPECT_EQ(runOuts, 1);
}

}  // namespace
