/*
 * The signal handler just stores the number in a sig_atomic_t flag, a write that is allowed there;
 * BeginFrame polls the flag and makes the quit request.
 */
#include "app/QuitOnSignal.h"

#include <csignal>

#include "engine/runtime/Engine.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_quitSignal = 0;

void OnSignal(int signal) {
    g_quitSignal = signal;
}

}  // namespace

QuitOnSignal::QuitOnSignal() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}

void QuitOnSignal::BeginFrame() {
    if (g_quitSignal != 0) {
        engine::Engine::Current().RequestQuit(0);
    }
}

}  // namespace app
