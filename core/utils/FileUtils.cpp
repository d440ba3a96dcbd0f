/*
 * Reads and writes whole text files through the engine's file access, turning each failure into
 * empty text or a silent return.
 */
#include "core/utils/FileUtils.h"

#include "engine/storage/Files.h"

namespace QvCore::Utils {

std::string FileUtils::ReadTextFile(const std::filesystem::path& sFileName) {
    std::filesystem::path file = sFileName;
    if (!engine::Files::FileExists(file)) {
        // Appended to the full name, not swapped for its extension: "a.json" becomes "a.json.txt".
        file += ".txt";
        if (!engine::Files::FileExists(file)) {
            return {};
        }
    }
    return engine::Files::ReadText(file).value_or(std::string());
}

void FileUtils::CreateWriteTextFile(const std::filesystem::path& sFilePath,
                                    const std::string& sFileName, std::string_view sTextContents) {
    const std::filesystem::path file = sFilePath / sFileName;
    // An existing file proves its folder exists, so the folder is created only when the file is
    // missing.
    if (!engine::Files::FileExists(file) && !engine::Files::CreateDirectory(sFilePath)) {
        return;
    }
    engine::Files::WriteText(file, sTextContents);
}

void FileUtils::CreateWriteTextFile(const std::filesystem::path& sFilePath,
                                    const std::string& sFileName, std::int64_t value) {
    CreateWriteTextFile(sFilePath, sFileName, std::string_view(std::to_string(value)));
}

}  // namespace QvCore::Utils
