#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "support/ScriptedPlayer.h"

namespace engine {
class Engine;
class PreferencesStore;
class RenderSystem;
}  // namespace engine

namespace testing_support {

// One run of the game program, booted as app/main.cpp boots it (headless unless the options ask
// for a window) on a stepped clock, keeping its data (preferences store, data and cache folders)
// in a given folder: a fresh install when the folder is new, the same device when a later session
// is given the same folder. A scripted player plays it. Only one session at a time. Main thread.
class GameSession {
public:
    static constexpr double kFrameSeconds = 0.02;

    explicit GameSession(const std::filesystem::path& dataFolder, app::Options options = Headless(),
                         double frameSeconds = kFrameSeconds);
    // Ends the run as closing the window does, if not done already.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    static app::Options Headless();

    // Whether the program could prepare its engine (a window could open).
    bool IsReady() const { return m_render != nullptr; }
    // Loads the start-up scene and runs until the splash has completed with the main scene
    // active; false when that does not happen within maxSeconds of game time. With a start level,
    // the progress record is moved to that level right after the start-up object has made it, as
    // the debug stage overrider does, so that the main scene opens there.
    bool BootThroughSplash(double maxSeconds = 10.0, std::optional<int> startLevel = {});
    // The end of a run as the window's close or a quit signal ends it: the quit sequence (the save
    // buckets written), the services dropped and the preferences store committed to disk.
    void Close();

    engine::Engine& GetEngine() { return *m_engine; }
    engine::RenderSystem* GetRender() { return m_render; }
    ScriptedPlayer& Player() { return *m_player; }

private:
    std::unique_ptr<engine::PreferencesStore> m_preferences;
    std::unique_ptr<engine::Engine> m_engine;
    engine::RenderSystem* m_render = nullptr;
    std::unique_ptr<ScriptedPlayer> m_player;
    bool m_closed = false;
};

}  // namespace testing_support
