#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/time/Clock.h"
#include "support/TempFolder.h"

namespace e2e {

inline constexpr double kFrameSeconds = 0.02;

// The program booted as app/main.cpp boots it, headless on a stepped clock, with its data in a
// fresh folder; the start-up scene is registered but not loaded yet.
class HeadlessGame : public ::testing::Test {
protected:
    HeadlessGame() {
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
    }

    ~HeadlessGame() override {
        m_engine->Quit();
        m_engine.reset();
        app::ShutDownGame();
        engine::Preferences::Unbind();
        engine::Paths::Reset();
    }

    static bool MainSceneIsActive() {
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        return active && active->GetName() == "MainScene";
    }

    testing_support::TempFolder m_dataFolder;
    std::unique_ptr<engine::PreferencesStore> m_preferences;
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace e2e
