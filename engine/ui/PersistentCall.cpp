/*
 * Keeps one runner for the whole process and passes it each authored call whose target still
 * exists.
 */
#include "engine/ui/PersistentCall.h"

#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Being local to the function, the runner exists from the first call on, whatever the order of
// static initialisation.
PersistentCalls::Runner& InstalledRunner() {
    static PersistentCalls::Runner runner;
    return runner;
}

}  // namespace

PersistentCalls::Runner PersistentCalls::SetRunner(Runner runner) {
    return std::exchange(InstalledRunner(), std::move(runner));
}

void PersistentCalls::Run(const PersistentCall& call) {
    if (!call.target) {
        return;
    }
    const Runner& runner = InstalledRunner();
    if (!runner) {
        Log::Warning("No runner for the authored call '" + call.method + "'; dropped");
        return;
    }
    runner(call);
}

}  // namespace engine
