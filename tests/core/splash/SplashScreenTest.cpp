/*
 * Boots a test scene with a chosen splash length, steps the clock, and checks when the main scene
 * becomes active and what was logged by then. State that a boot reads, such as the boot count, the
 * timeout source and the canvas switch, is set before Boot. Seconds then moves time on in steps
 * that add up from the boot, and the order or count of entries in m_log shows which events came.
 */
#include "core/splash/SplashScreenInterface.h"

#include "core/events/GameSettingsEvents.h"
#include "core/splash/SplashFixture.h"
#include "core/ui/PopUpBase.h"

namespace {

using core_test::SplashTest;
using QvCore::UI::PopUpBase;

struct TimingCase {
    float splashLength;
    int boots;
    std::optional<int> configuredTimeoutMs;
    double activatesAt;
};

class SplashTimingTest : public SplashTest, public ::testing::WithParamInterface<TimingCase> {};

// Offline the remote settings never come: the main scene activates at the later of the splash
// end and the wait (2.5 s before the second boot, then 1 s or the configured timeout).
TEST_P(SplashTimingTest, AnOfflineBootActivatesTheMainSceneAtTheLaterOfSplashAndWait) {
    const TimingCase c = GetParam();
    m_useStats->boots = c.boots;
    // The setter is static and keeps the lambda, so the case is captured by copy and stays valid
    // after this body returns.
    QvGameCore::LoadGame::QvLoadGameSettings::SetSubsequentBootTimeoutSource(
        [c] { return c.configuredTimeoutMs; });
    Boot(c.splashLength);
    // The two steps bracket the expected moment by 0.1 s: for 2.5 the scene must be inactive at
    // 2.4 s and active at 2.6 s.
    Seconds(c.activatesAt - 0.1);
    EXPECT_FALSE(MainSceneIsActive());
    Seconds(0.2);
    EXPECT_TRUE(MainSceneIsActive());
    EXPECT_EQ(m_log.Count("GameLoaded(" + std::to_string(c.boots) + ",false)"), 1);
    EXPECT_EQ(m_log.Count("SplashCompleted(true)"), 1);
    EXPECT_EQ(m_log.Count("LoadScreenClosed"), 1);
}

// In {0.5, 0, 4000, 2.5} the configured 4 s is ignored because no boot has been counted yet. In
// {1.2, 5, 500, 1.2} the 0.5 s wait is over first, so the splash decides.
INSTANTIATE_TEST_SUITE_P(
    Boots, SplashTimingTest,
    ::testing::Values(TimingCase{2.0f, 1, std::nullopt, 2.5},
                      TimingCase{3.0f, 1, std::nullopt, 3.0}, TimingCase{0.5f, 0, 4000, 2.5},
                      TimingCase{0.2f, 2, std::nullopt, 1.0}, TimingCase{0.2f, 5, 1500, 1.5},
                      TimingCase{1.2f, 5, 500, 1.2}),
    [](const ::testing::TestParamInfo<TimingCase>& info) {
        return "Case" + std::to_string(info.index) + "Boot" + std::to_string(info.param.boots);
    });

TEST_F(SplashTest, TheCompletedEventComesAfterTheMainCanvasRegistersAndClosesTheLoadingScreen) {
    Boot();
    const engine::Ref<engine::GameObject> loadingScreen = engine::GameObject::Find("LoadingScreen");
    ASSERT_TRUE(loadingScreen);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    Seconds(3.0);
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"GameLoaded(0,false)", "LoadScreenClosed",
                                                     "SplashCompleted(true)"}));
    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    EXPECT_FALSE(loadingScreen);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    engine::Component* canvas = QvCore::Umbrella::Core().GetCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetGameObject()->GetName(), "MainCanvas");
}

TEST_F(SplashTest, WithoutTheMainCanvasRegisteringTheSplashNeverCompletes) {
    core_test::TestMainSceneOverridesCanvas() = false;
    Boot();
    Seconds(4.0);
    EXPECT_TRUE(MainSceneIsActive());
    EXPECT_EQ(m_log.Count("SplashCompleted(true)"), 0);
    EXPECT_TRUE(engine::GameObject::Find("LoadingScreen"));
}

TEST_F(SplashTest, WithoutWaitingForTheCanvasTheEventComesAtActivation) {
    core_test::TestMainSceneOverridesCanvas() = false;
    Boot(2.0f, false);
    Seconds(2.6);
    EXPECT_TRUE(MainSceneIsActive());
    EXPECT_EQ(m_log.Count("SplashCompleted(true)"), 1);
}

TEST_F(SplashTest, SettingsBeforeTheSplashEndsStartTheLoadAtOnceButActivationWaitsForTheSplash) {
    QvCore::SplashScreen::SplashScreenInterface* splash = Boot(2.0f);
    Seconds(0.5);
    QvGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_TRUE(splash->IsSceneLoading());
    EXPECT_EQ(m_log.Count("GameLoaded(0,true)"), 1);
    // This reaches 1.9 s and the next step 2.1 s. Both are short of the 2.5 s offline wait, so
    // activation here proves that the settings ended that wait.
    Seconds(1.4);
    EXPECT_FALSE(MainSceneIsActive());
    Seconds(0.2);
    EXPECT_TRUE(MainSceneIsActive());
    EXPECT_EQ(m_log.Count("SplashCompleted(true)"), 1);
}

}  // namespace
