#pragma once

#include <filesystem>

namespace testing_support {

// Where a test source file lies on disk, from its __FILE__. A compiler cache that shares objects
// between checkouts hands the compiler paths relative to its working folder; CTest runs the tests
// in the project folder, so such a path is read from there with its leading "../" steps dropped.
inline std::filesystem::path SourcePath(const char* file) {
    const std::filesystem::path path(file);
    if (path.is_absolute()) {
        return path;
    }
    std::filesystem::path rest;
    bool leading = true;
    for (const std::filesystem::path& part : path) {
        leading = leading && part == "..";
        if (!leading) {
            rest /= part;
        }
    }
    return std::filesystem::current_path() / rest;
}

}  // namespace testing_support
