/*
 * Chooses where the game's data and cache live and creates each folder on first use. Callers enter
 * through DataFolder or CacheFolder, which share Resolve; it takes the folder set through Choose
 * or asks for the XDG default, which in turn may ask HomeFolder. One mutex guards both Folder
 * records, so choices and lookups may come from different threads.
 */
#include "engine/storage/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

constexpr const char* kAppFolderName = "crateloft";

// Without a choice the default applies; created belongs to the current path and stops repeated
// folder creation.
struct Folder {
    std::optional<std::filesystem::path> chosen;
    bool created = false;
};

std::mutex g_pathsMutex;
Folder g_dataFolder;
Folder g_cacheFolder;

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; joined with .local it would give a relative path.
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    Log::Error("Paths: no home folder is known; using the current folder");
    return std::filesystem::current_path();
}

// XDG rule: the variable counts only when it holds an absolute path.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& belowHome) {
    const char* value = std::getenv(variable);
    // With XDG_DATA_HOME=/srv/d the result is /srv/d/crateloft; a relative value is ignored and
    // the home folder is used.
    if (value != nullptr && std::filesystem::path(value).is_absolute()) {
        return std::filesystem::path(value) / kAppFolderName;
    }
    return HomeFolder() / belowHome / kAppFolderName;
}

std::filesystem::path Resolve(Folder& folder, std::filesystem::path (*byDefault)()) {
    std::lock_guard lock(g_pathsMutex);
    std::filesystem::path path = folder.chosen ? *folder.chosen : byDefault();
    if (!folder.created) {
        // A failed creation leaves created false, so the next call tries again; the path is
        // answered either way.
        folder.created = Files::CreateDirectory(path);
    }
    return path;
}

void Choose(Folder& folder, std::optional<std::filesystem::path> path) {
    std::lock_guard lock(g_pathsMutex);
    folder.chosen = std::move(path);
    // Makes the next Resolve create the new folder.
    folder.created = false;
}

}  // namespace

std::filesystem::path Paths::DataFolder() {
    return Resolve(g_dataFolder, &DefaultDataFolder);
}

std::filesystem::path Paths::CacheFolder() {
    return Resolve(g_cacheFolder, &DefaultCacheFolder);
}

void Paths::SetDataFolder(std::filesystem::path folder) {
    Choose(g_dataFolder, std::move(folder));
}

void Paths::SetCacheFolder(std::filesystem::path folder) {
    Choose(g_cacheFolder, std::move(folder));
}

void Paths::Reset() {
    Choose(g_dataFolder, std::nullopt);
    Choose(g_cacheFolder, std::nullopt);
}

std::filesystem::path Paths::DefaultDataFolder() {
    return XdgFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::filesystem::path Paths::DefaultCacheFolder() {
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

}  // namespace engine
