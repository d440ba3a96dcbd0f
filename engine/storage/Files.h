#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file access for the game's data and cache folders. Nothing throws: a failure answers
// false or an empty result and logs its reason (paths and system errors, never file content).
// Any thread; two threads must not write the same file at once.
class Files {
public:
    // Mode bits of newly created files and folders, before the process umask.
    static constexpr std::filesystem::perms kDefaultFileMode =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
        std::filesystem::perms::group_read | std::filesystem::perms::group_write |
        std::filesystem::perms::others_read | std::filesystem::perms::others_write;
    static constexpr std::filesystem::perms kDefaultFolderMode = std::filesystem::perms::all;

    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file);
    static std::optional<std::string> ReadText(const std::filesystem::path& file);

    // Atomic and durable: a temporary file in the same folder is written, synced and renamed over
    // the file, then the folder is synced. Readers and a crash see the old content or the new one,
    // never a mix; true only once the new content is on disk. The file gets `mode` (minus umask).
    static bool WriteBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                           std::filesystem::perms mode = kDefaultFileMode);
    static bool WriteText(const std::filesystem::path& file, std::string_view text,
                          std::filesystem::perms mode = kDefaultFileMode);

    static bool FileExists(const std::filesystem::path& file);
    static bool DirectoryExists(const std::filesystem::path& folder);

    // Renames `from` to `to`, replacing a file at `to`; across file systems it copies (the copy
    // is written atomically) and then deletes `from`.
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to);
    // Deletes a file or an empty folder; true when nothing is left at the path.
    static bool Delete(const std::filesystem::path& path);
    // Creates the folder and its missing parents; the folder itself gets `mode` (minus umask)
    // when created here. True when the folder exists afterwards.
    static bool CreateDirectory(const std::filesystem::path& folder,
                                std::filesystem::perms mode = kDefaultFolderMode);
    // The regular files directly in the folder, sorted by name.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder);
    // The folder that holds a file ("." for a bare file name).
    static std::filesystem::path FolderOf(const std::filesystem::path& file);
    // Milliseconds since 1 January 1970 UTC.
    static std::optional<std::int64_t> LastWriteTimeMs(const std::filesystem::path& path);

    // Renames a file that must be kept but no longer used to "<file>.<tag>-<n>" with the first
    // free n from 1, and answers the new path.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                         std::string_view tag);
};

}  // namespace engine
