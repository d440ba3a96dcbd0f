/*
 * Opens an SDL window with an OpenGL context and closes both again. Open takes the video
 * subsystem, the window and the context in that order, and a failure gives back what was already
 * taken. A Window object is built only when all three exist, so the destructor releases them
 * without checks.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/render/LoadedLibraries.h"

namespace engine {
namespace {

Error WindowError(const std::string& what) {
    return Error{what + ": " + SDL_GetError()};
}

// SDL applies these attributes to windows and contexts created afterwards, so this must run before
// SDL_CreateWindow.
void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

}  // namespace

Result<std::shared_ptr<Window>> Window::Open(const WindowOptions& options) {
    // Taken before SDL video starts, so that KeepLoadedSince gets the list as it was before
    // opening.
    const std::vector<std::string> librariesBefore = LoadedLibraries();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return WindowError("cannot start SDL video");
    }
    RequestCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window) {
        // The error text is built before the clean-up, because later SDL calls may overwrite
        // SDL_GetError.
        Error error = WindowError("cannot open a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return error;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Error error = WindowError("cannot create an OpenGL 3.3 core context");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return error;
    }
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just set.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    KeepLoadedSince(librariesBefore);
    return std::shared_ptr<Window>(new Window(window, context));
}

// SDL counts subsystem starts, so this quit undoes just the one made by Open.
Window::~Window() {
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2Int Window::GetDrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return {width, height};
}

void Window::MakeCurrent() const {
    SDL_GL_MakeCurrent(m_window, m_context);
}

void Window::SwapBuffers() const {
    SDL_GL_SwapWindow(m_window);
}

std::uint32_t Window::GetId() const {
    return SDL_GetWindowID(m_window);
}

}  // namespace engine
