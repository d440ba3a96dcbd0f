#pragma once

#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Engine;
class RenderSystem;
}  // namespace engine

namespace app {

// Prepares an engine to run the game as the program runs it: its systems (window or headless
// rendering, input, interface, physics, tweens, audio, quit on signal), the desktop plug-ins,
// the service factories of the start-up object, the content types and the start-up scene. The
// data folder and the preferences store must be set up before. Returns the render system, or
// nullptr (with a message) when the window cannot open. Main thread.
engine::RenderSystem* PrepareGame(engine::Engine& engine, const Options& options);

// Loads the named build scene, or without a name the first scene of the build list (the
// start-up scene); false, with a logged error, when it cannot be loaded.
bool LoadFirstScene(const std::optional<std::string>& sceneName = std::nullopt);

// After the engine has quit and before it goes: drops the services and the start-up factories,
// so that another engine can boot the game afresh in the same process.
void ShutDownGame();

}  // namespace app
