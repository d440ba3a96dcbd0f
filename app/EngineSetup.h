#pragma once

#include "app/CommandLine.h"

namespace engine {
class Engine;
class RenderSystem;
}  // namespace engine

namespace app {

// Adds the program's engine systems in frame order: the window (or headless rendering) first so
// that its events are polled before input reads them, then input, the UI's event system, physics,
// tweens, audio and the quit signal. Returns the render system, or nullptr (with a message) when
// the window cannot open.
engine::RenderSystem* AddEngineSystems(engine::Engine& engine, const Options& options);

}  // namespace app
