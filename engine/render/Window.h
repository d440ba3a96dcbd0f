#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/codec/Result.h"
#include "engine/math/Vector.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Crateloft";
    int width = 1280;
    int height = 720;
    bool hidden = false;
    bool resizable = true;
    bool vsync = false;
};

// An SDL window with an OpenGL 3.3 core context, current on the main thread from opening to
// closing. Set SDL_VIDEODRIVER=offscreen to get one (with a readable framebuffer) without a
// display. Shared by the window system (events) and the GL back-end (drawing); closed when the
// last holder lets go.
class Window {
public:
    static Result<std::shared_ptr<Window>> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The framebuffer's size in pixels (may differ from the window size on high-density screens).
    Vector2Int GetDrawableSize() const;
    void MakeCurrent() const;
    void SwapBuffers() const;
    SDL_Window* GetSdlWindow() const { return m_window; }
    std::uint32_t GetId() const;

private:
    Window(SDL_Window* window, void* context) : m_window(window), m_context(context) {}

    SDL_Window* m_window;
    void* m_context;
};

}  // namespace engine
