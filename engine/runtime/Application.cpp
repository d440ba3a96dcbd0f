/*
 * Forwards game code's requests and queries to the current engine; IsQuitting first checks that
 * one exists, because Engine::Current aborts the process when there is none.
 */
#include "engine/runtime/Application.h"

#include "engine/runtime/Engine.h"

namespace engine {

void Application::Quit(int exitCode) {
    Engine::Current().RequestQuit(exitCode);
}
bool Application::IsQuitting() {
    return Engine::HasCurrent() && Engine::Current().IsQuitting();
}
bool Application::IsPaused() {
    return Engine::Current().IsPaused();
}
bool Application::IsFocused() {
    return Engine::Current().HasFocus();
}

std::uint64_t Application::AnalyticsSessionId() {
    return Engine::Current().GetAnalyticsSessionId();
}

}  // namespace engine
