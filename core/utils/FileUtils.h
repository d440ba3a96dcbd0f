#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace QvCore::Utils {

// Whole text files. Failures are logged (by the engine's file access) and not passed on.
// Any thread; two threads must not write the same file at once.
class FileUtils {
public:
    // The file's text; else that of the file with ".txt" appended to the name; else (and when
    // reading fails) the empty text.
    static std::string ReadTextFile(const std::filesystem::path& sFileName);
    // Writes the file `sFileName` in the folder `sFilePath` (created when missing), replacing any
    // file there in one atomic step.
    static void CreateWriteTextFile(const std::filesystem::path& sFilePath,
                                    const std::string& sFileName, std::string_view sTextContents);
    // The same with the decimal digits of the number.
    static void CreateWriteTextFile(const std::filesystem::path& sFilePath,
                                    const std::string& sFileName, std::int64_t value);
};

}  // namespace QvCore::Utils
