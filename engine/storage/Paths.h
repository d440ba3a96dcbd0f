#pragma once

#include <filesystem>

namespace engine {

// The game's two folders: the data folder (persistent data) and the cache folder (temporary cache).
// Each defaults to a per-user XDG folder and can be set instead (tests, the --data-dir option).
// A folder is created when it is first asked for. Any thread.
class Paths {
public:
    static std::filesystem::path DataFolder();
    static std::filesystem::path CacheFolder();

    static void SetDataFolder(std::filesystem::path folder);
    static void SetCacheFolder(std::filesystem::path folder);
    // Forgets folders that were set; the per-user defaults apply again.
    static void Reset();

    // $XDG_DATA_HOME/crateloft, else ~/.local/share/crateloft.
    static std::filesystem::path DefaultDataFolder();
    // $XDG_CACHE_HOME/crateloft, else ~/.cache/crateloft.
    static std::filesystem::path DefaultCacheFolder();
};

}  // namespace engine
