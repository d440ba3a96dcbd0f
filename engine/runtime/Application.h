#pragma once

#include <cstdint>

namespace engine {

// The running application, as game code sees it. Main thread only.
class Application {
public:
    // Ends the run at the end of this frame (quit callbacks, then teardown).
    static void Quit(int exitCode = 0);
    // True from the start of the quit sequence.
    static bool IsQuitting();
    static bool IsPaused();
    static bool IsFocused();
    // The engine's own analytics session number: drawn once per run, never zero.
    static std::uint64_t AnalyticsSessionId();
};

}  // namespace engine
