#pragma once

#include "engine/codec/Result.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/WindowSystem.h"

namespace engine {

class Engine;

// The render system and window system of a windowed run, both added to the engine.
struct WindowedRendering {
    RenderSystem* render = nullptr;
    WindowSystem* window = nullptr;
};

// Opens the window and adds its event system and a GL render system. Add it before the input
// system so that the frame's events are polled before input reads them.
Result<WindowedRendering> AddWindowedRendering(Engine& engine, const WindowOptions& window = {},
                                               const GlOptions& gl = {});
// Adds a render system that draws nothing (no display needed); it plans no frame unless asked.
RenderSystem& AddHeadlessRendering(Engine& engine, Vector2Int surfaceSize = {1280, 720},
                                   NullRenderBackend::Plans plans = NullRenderBackend::Plans::Skip);

}  // namespace engine
