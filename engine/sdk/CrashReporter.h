#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The crash reporter's stand-in: it records the breadcrumb lines and non-fatal exceptions it is
// told, in order, and sends nothing anywhere. Main thread only.
class CrashReporter {
public:
    static void Log(std::string_view line);
    // A caught exception worth reporting, by its description.
    static void RecordException(std::string_view description);

    static const std::vector<std::string>& Lines();
    static const std::vector<std::string>& Exceptions();
    static void Clear();
};

}  // namespace engine
