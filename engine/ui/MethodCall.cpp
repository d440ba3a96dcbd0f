/*
 * Hands authored calls to one process-wide runner, which SetRunner swaps and Run looks up for each
 * call.
 */
#include "engine/ui/MethodCall.h"

#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

// A function-local static is built on first use, so a runner can be installed even during static
// initialisation.
MethodCalls::Runner& InstalledRunner() {
    static MethodCalls::Runner runner;
    return runner;
}

}  // namespace

MethodCalls::Runner MethodCalls::SetRunner(Runner runner) {
    return std::exchange(InstalledRunner(), std::move(runner));
}

void MethodCalls::Run(const MethodCall& call) {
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
