#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Wall-clock dates: signed milliseconds since 1 January 1970 UTC, from one replaceable source
// (the system clock unless a test or a run installs another). Main thread only.
class WallClock {
public:
    using Source = std::function<std::int64_t()>;

    static std::int64_t NowMilliseconds();
    // An empty source restores the system clock.
    static void SetSource(Source source);
};

}  // namespace engine
