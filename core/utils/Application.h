#pragma once

#include <string>
#include <string_view>

namespace QvCore::Utils {

// The application's version text, fixed at build time, and version comparison. Any thread.
class Application {
public:
    // Dot-separated numbers, e.g. "1.0.1.1086": the project's version in the build files.
    static const std::string& GetApplicationVersion();
    // The first `depth` components joined by "."; ".0" for each one the version lacks.
    static std::string GetApplicationVersion(int depth);
    // True when `version` is lower: components compared as integers from the left, over as many
    // components as versionToCompare has (a missing or non-numeric one counts as 0).
    static bool PrecedesVersion(std::string_view version, std::string_view versionToCompare);
};

}  // namespace QvCore::Utils
