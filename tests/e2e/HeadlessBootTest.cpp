#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessGame.h"

#include "core/events/CoreEvents.h"
#include "core/facade/Umbrella.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace {

using e2e::kFrameSeconds;

// The program booted as app/main.cpp boots it, headless on a stepped clock, with its data in a
// fresh folder: the first run on a device without a network.
class HeadlessBootTest : public e2e::HeadlessGame {
protected:
    HeadlessBootTest() {
        QvCore::Events::Event<bool>& completed =
            QvCore::Events::CoreEvents::OnSplashScreenCompleted();
        m_completed = QvCore::Events::ScopedSubscription(
            completed, completed.Subscribe([this](bool fromSplash) {
                m_completions.push_back(fromSplash);
                m_completedAt = engine::Time::UnscaledTimeAsDouble();
            }));
    }

    // Frames until the splash has completed, at most `seconds` of them.
    void RunUntilSplashCompleted(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrameSeconds); ++frame) {
            GetEngine().RunFrame();
            if (!m_activatedAt && MainSceneIsActive()) {
                m_activatedAt = engine::Time::UnscaledTimeAsDouble();
            }
            if (!m_completions.empty()) {
                return;
            }
        }
    }

    std::vector<bool> m_completions;
    std::optional<double> m_activatedAt;
    double m_completedAt = 0.0;
    QvCore::Events::ScopedSubscription m_completed;
};

TEST_F(HeadlessBootTest, AnOfflineFirstBootReachesTheMainSceneAndCompletesTheSplash) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(0));
    RunUntilSplashCompleted(10.0);

    ASSERT_TRUE(MainSceneIsActive());
    EXPECT_EQ(m_completions, std::vector<bool>{true});
    ASSERT_TRUE(m_activatedAt.has_value());
    // The settings wait of a first boot (2.5 s) outlasts the 2 s splash.
    EXPECT_GE(*m_activatedAt, 2.5);
    EXPECT_LT(*m_activatedAt, 2.7);
    EXPECT_LE(m_completedAt - *m_activatedAt, 2 * kFrameSeconds);
    engine::Component* canvas = QvCore::Umbrella::Core().GetCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetGameObject()->GetName(), "MainCanvas");
    GetEngine().RunFrame();
    EXPECT_EQ(engine::GameObject::Find("LoadingScreen"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("SplashScreen"), nullptr);
}

}  // namespace
