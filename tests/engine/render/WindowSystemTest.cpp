/*
 * Passes hand-made SDL events straight to the window system, without SDL's queue, and checks what
 * becomes of them in the engine. The results are read in two ways: from the engine's pause, focus
 * and quit state, and from the calls logged by a recorder component.
 */
#include <SDL.h>

#include "engine/render/WindowSystem.h"
#include "support/EngineTest.h"

using testing::ElementsAre;
using testing_support::CallLog;
using testing_support::Recorder;

namespace {

// SDL reports window changes under one event type and tells them apart by this second id.
SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

class WindowSystemTest : public testing_support::EngineTest {
protected:
    WindowSystemTest() {
        engine::GameObject::Create("Listener")->AddComponent<Recorder>(&log, "app");
        // Lets the recorder's start-up calls happen before the log is cleared, so the tests see
        // just what their events cause.
        Frames(1);
        log.Clear();
    }

    void Apply(const SDL_Event& event) { engine::WindowSystem::ApplyToEngine(event, GetEngine()); }

    CallLog log;
};

TEST_F(WindowSystemTest, MinimiseAndRestorePauseAndResume) {
    Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Apply(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(GetEngine().IsPaused());
    // A repeated minimise must not pause twice: the log below holds a single Pause(true).
    Apply(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Apply(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(GetEngine().IsPaused());
    EXPECT_TRUE(GetEngine().HasFocus());
    EXPECT_THAT(log.calls, ElementsAre("app.Focus(false)", "app.Pause(true)", "app.Pause(false)",
                                       "app.Focus(true)"));
}

TEST_F(WindowSystemTest, ClosingTheWindowQuitsAtTheEndOfTheFrame) {
    Apply(WindowEvent(SDL_WINDOWEVENT_MOVED));
    EXPECT_FALSE(GetEngine().IsQuitRequested());
    Apply(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(GetEngine().IsQuitRequested());
    // The request is already set, so Run comes back instead of looping, and the recorder is told
    // of the quit on the way out.
    EXPECT_EQ(GetEngine().Run(), 0);
    EXPECT_THAT(log.calls, testing::Contains("app.Quit"));
}

TEST_F(WindowSystemTest, TheApplicationQuitEventQuitsToo) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Apply(quit);
    EXPECT_TRUE(GetEngine().IsQuitRequested());
}

}  // namespace
