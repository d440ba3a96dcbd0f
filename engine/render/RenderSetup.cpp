/*
 * Adds a render system to an engine, either with a window and GL or with a back-end that draws
 * nothing. The windowed path opens the window first, because the GL back-end is created on it, and
 * adds systems only after both have succeeded, so an error leaves the engine unchanged.
 */
#include "engine/render/RenderSetup.h"

#include "engine/runtime/Engine.h"

namespace engine {

Result<WindowedRendering> AddWindowedRendering(Engine& engine, const WindowOptions& window,
                                               const GlOptions& gl) {
    Result<std::shared_ptr<Window>> opened = Window::Open(window);
    if (!opened) {
        return Error{opened.ErrorText()};
    }
    Result<std::unique_ptr<GlRenderBackend>> backend = GlRenderBackend::Create(*opened, gl);
    if (!backend) {
        return Error{backend.ErrorText()};
    }
    WindowedRendering added;
    added.window = &engine.AddSystem<WindowSystem>(*opened);
    added.render = &engine.AddSystem<RenderSystem>(std::move(backend).Value());
    return added;
}

RenderSystem& AddHeadlessRendering(Engine& engine, Vector2Int surfaceSize,
                                   NullRenderBackend::Plans plans) {
    return engine.AddSystem<RenderSystem>(std::make_unique<NullRenderBackend>(surfaceSize, plans));
}

}  // namespace engine
