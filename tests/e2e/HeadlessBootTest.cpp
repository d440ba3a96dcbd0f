#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "core/events/CoreEvents.h"
#include "core/facade/Umbrella.h"
#include "engine/object/GameObject.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "support/TempFolder.h"

namespace {

constexpr double kFrameSeconds = 0.02;

// The program booted as app/main.cpp boots it, headless on a stepped clock, with its data in a
// fresh folder: the first run on a device without a network.
class HeadlessBootTest : public ::testing::Test {
protected:
    HeadlessBootTest() {
        engine::Paths::SetDataFolder(m_dataFolder / "data");
        engine::Paths::SetCacheFolder(m_dataFolder / "cache");
        m_preferences = std::make_unique<engine::PreferencesStore>();
        engine::Preferences::Bind(m_preferences.get());
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        m_engine = std::make_unique<engine::Engine>(
            engine::EngineOptions{std::make_unique<engine::SteppedClock>(kFrameSeconds)});
        app::Options options;
        options.headless = true;
        app::PrepareGame(*m_engine, options);
        QvCore::Events::Event<bool>& completed =
            QvCore::Events::CoreEvents::OnSplashScreenCompleted();
        m_completed = QvCore::Events::ScopedSubscription(
            completed, completed.Subscribe([this](bool fromSplash) {
                m_completions.push_back(fromSplash);
                m_completedAt = engine::Time::UnscaledTimeAsDouble();
            }));
    }

    ~HeadlessBootTest() override {
        m_engine->Quit();
        m_engine.reset();
        app::ShutDownGame();
        engine::Preferences::Unbind();
        engine::Paths::Reset();
    }

    bool MainSceneIsActive() const {
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        return active && active->GetName() == "MainScene";
    }

    // Frames until the splash has completed, at most `seconds` of them.
    void RunUntilSplashCompleted(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrameSeconds); ++frame) {
            m_engine->RunFrame();
            if (!m_activatedAt && MainSceneIsActive()) {
                m_activatedAt = engine::Time::UnscaledTimeAsDouble();
            }
            if (!m_completions.empty()) {
                return;
            }
        }
    }

    testing_support::TempFolder m_dataFolder;
    std::unique_ptr<engine::PreferencesStore> m_preferences;
    std::unique_ptr<engine::Engine> m_engine;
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
    m_engine->RunFrame();
    EXPECT_EQ(engine::GameObject::Find("LoadingScreen"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("SplashScreen"), nullptr);
}

}  // namespace
