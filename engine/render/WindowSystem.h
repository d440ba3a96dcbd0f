#pragma once

#include <functional>
#include <memory>

#include "engine/render/Window.h"
#include "engine/runtime/EngineSystem.h"

union SDL_Event;

namespace engine {

class Engine;

// Polls the window's SDL events at the start of every frame. Window events reach the engine
// as they come: minimised pauses and restored resumes (SetPaused), focus gained or lost sets the
// focus (SetFocused), closing the window asks the application to quit. Then every event, window
// ones included, goes to the event handler: the place where input takes them. Main thread.
class WindowSystem final : public EngineSystem {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    explicit WindowSystem(std::shared_ptr<Window> window);

    // Replaces the handler that receives every polled event (empty: none).
    void SetEventHandler(EventHandler handler) { m_handler = std::move(handler); }
    void BeginFrame() override;

    // What one event means for the engine (pause, focus, quit); other events change nothing.
    static void ApplyToEngine(const SDL_Event& event, Engine& engine);

    const std::shared_ptr<Window>& GetWindow() const { return m_window; }

private:
    std::shared_ptr<Window> m_window;
    EventHandler m_handler;
};

}  // namespace engine
