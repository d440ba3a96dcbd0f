#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A path in double quotes, for log lines.
inline std::string QuotedPath(const std::filesystem::path& path) {
    std::string quoted(1, '"');
    quoted += path.native();
    quoted += '"';
    return quoted;
}

}  // namespace engine
