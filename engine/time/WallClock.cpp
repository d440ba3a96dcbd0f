/*
 * Reads the date from the installed source, or from the system clock when there is none.
 */
#include "engine/time/WallClock.h"

#include <chrono>

namespace engine {
namespace {
WallClock::Source g_source;
}

std::int64_t WallClock::NowMilliseconds() {
    // An empty std::function tests false; calling it would throw.
    if (g_source) {
        return g_source();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetSource(Source source) {
    g_source = std::move(source);
}

}  // namespace engine
