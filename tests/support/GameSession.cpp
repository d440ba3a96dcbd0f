/*
 * Boots the game on a stepped clock with its data under the given folder, runs it through the
 * splash and shuts it down again. The folders and the preferences binding are set before the
 * engine is built and undone after it is destroyed, so the engine lives wholly within them.
 */
#include "support/GameSession.h"

#include "app/GameSetup.h"
#include "core/events/CoreEvents.h"
#include "core/facade/Umbrella.h"
#include "engine/object/Scene.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/time/Clock.h"

namespace testing_support {

app::Options GameSession::Headless() {
    app::Options options;
    options.headless = true;
    return options;
}

GameSession::GameSession(const std::filesystem::path& dataFolder, app::Options options,
                         double frameSeconds) {
    engine::Paths::SetDataFolder(dataFolder / "data");
    engine::Paths::SetCacheFolder(dataFolder / "cache");
    m_preferences = std::make_unique<engine::PreferencesStore>();
    engine::Preferences::Bind(m_preferences.get());
    engine::Resources::SetRootFolder(engine::LocateResourceRoot());
    m_engine = std::make_unique<engine::Engine>(
        engine::EngineOptions{std::make_unique<engine::SteppedClock>(frameSeconds)});
    m_render = app::PrepareGame(*m_engine, options);
    m_player = std::make_unique<ScriptedPlayer>(*m_engine);
}

GameSession::~GameSession() {
    Close();
    // The player goes first because it was built on a reference to the engine.
    m_player.reset();
    m_engine.reset();
    engine::Preferences::Unbind();
    engine::Paths::Reset();
}

bool GameSession::BootThroughSplash(double maxSeconds, std::optional<int> startLevel) {
    if (!IsReady() || !app::LoadFirstScene()) {
        return false;
    }
    if (startLevel) {
        m_player->Frames(1);
        QvCore::Umbrella::GameCore().ProgressManager().OverrideLevel(*startLevel);
    }
    bool completed = false;
    QvCore::Events::Event<bool>& splashCompleted =
        QvCore::Events::CoreEvents::OnSplashScreenCompleted();
    // Declared after the flag its handler captures by reference, so the subscription ends before
    // the flag does, on success and on timeout alike.
    QvCore::Events::ScopedSubscription subscription(
        splashCompleted, splashCompleted.Subscribe([&completed](bool) { completed = true; }));
    // With the defaults, 10.0 / 0.02 gives a limit of 500 frames.
    const int frames = static_cast<int>(maxSeconds / kFrameSeconds);
    return m_player->RunUntil(
        [&completed] {
            const engine::Scene* active = engine::SceneManager::GetActiveScene();
            return completed && active && active->GetName() == "MainScene";
        },
        frames);
}

void GameSession::Close() {
    if (m_closed) {
        return;
    }
    // Set first, so that the destructor's call after an explicit Close does nothing.
    m_closed = true;
    m_engine->RequestQuit();
    m_engine->Run();
    app::ShutDownGame();
    // Saved last, so that preferences written during the quit and the shutdown are kept too.
    m_preferences->Save();
}

}  // namespace testing_support
