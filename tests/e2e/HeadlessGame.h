#pragma once

#include <gtest/gtest.h>

#include "engine/object/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "support/GameSession.h"
#include "support/TempFolder.h"

namespace e2e {

inline constexpr double kFrameSeconds = testing_support::GameSession::kFrameSeconds;

// The program booted as app/main.cpp boots it, headless on a stepped clock, with its data in a
// fresh folder; the start-up scene is registered but not loaded yet.
class HeadlessGame : public ::testing::Test {
protected:
    HeadlessGame() : m_session(m_dataFolder.Path()) {}

    engine::Engine& GetEngine() { return m_session.GetEngine(); }

    static bool MainSceneIsActive() {
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        return active && active->GetName() == "MainScene";
    }

    testing_support::TempFolder m_dataFolder;
    testing_support::GameSession m_session;
};

}  // namespace e2e
