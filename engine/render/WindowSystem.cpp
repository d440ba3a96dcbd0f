/*
 * Empties SDL's event queue once per frame and turns window and application events into pause,
 * focus and quit calls on the engine. BeginFrame passes each event to ApplyToEngine first and then
 * to the handler, so the handler runs after the engine has been told.
 */
#include "engine/render/WindowSystem.h"

#include <SDL.h>

#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// Focus and pause are separate: losing focus alone doesn't pause.
void ApplyWindowEvent(const SDL_WindowEvent& event, Engine& engine) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            engine.SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            engine.SetPaused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine.SetFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine.SetFocused(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            engine.RequestQuit();
            break;
        default:
            break;
    }
}

}  // namespace

WindowSystem::WindowSystem(std::shared_ptr<Window> window) : m_window(std::move(window)) {}

void WindowSystem::BeginFrame() {
    Engine& engine = Engine::Current();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ApplyToEngine(event, engine);
        // Calling an empty std::function would throw.
        if (m_handler) {
            m_handler(event);
        }
    }
}

void WindowSystem::ApplyToEngine(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            ApplyWindowEvent(event.window, engine);
            break;
        // SDL also sends this after the last window is closed, so one click can request quitting
        // twice.
        case SDL_QUIT:
            engine.RequestQuit();
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            engine.SetPaused(true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            engine.SetPaused(false);
            break;
        default:
            break;
    }
}

}  // namespace engine
