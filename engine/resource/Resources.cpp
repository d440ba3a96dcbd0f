/*
 * Serves resources by kind and path and keeps those loaded from files in a cache that belongs to
 * the current engine. LoadKind tries the built-ins, then the cache, then a file under the root
 * folder. A loader may come back in for the resources its file includes, so keys being loaded are
 * tracked to stop a cycle. The root folder is a process-wide setting, located on first use unless
 * it was set before.
 */
#include "engine/resource/Resources.h"

#include <cstdlib>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/object/Objects.h"
#include "engine/resource/ResourcePath.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

using CacheKey = std::pair<std::type_index, std::string>;

// The current engine's loaded resources; freed with the engine, after its scenes.
class ResourceCache final : public EngineSystem {
public:
    // The type in the key tells what the untyped pointer is; TryLoad casts it back to the kind
    // without a check, so a loader must return an object of its kind.
    std::map<CacheKey, std::shared_ptr<void>> entries;
    std::set<CacheKey> loading;
};

std::optional<std::filesystem::path>& RootSetting() {
    static std::optional<std::filesystem::path> root;
    return root;
}

ResourceCache& Cache() {
    // Needs a current engine, which is why SetRootFolder and FindPath ask HasCurrent first.
    Engine& engine = Engine::Current();
    ResourceCache* cache = engine.GetSystem<ResourceCache>();
    return cache ? *cache : engine.AddSystem<ResourceCache>();
}

// A loader's result; a fault it throws fails the load instead of ending the program.
Result<std::shared_ptr<void>> GuardedLoad(const ResourceKind& kind, const ResourceFile& file) {
    try {
        return kind.load(file);
    } catch (const std::exception& error) {
        return Error{file.label + ": " + error.what()};
    }
}

// Marks a resource as being loaded while it lives, so that one that includes itself fails.
class LoadingMark {
public:
    LoadingMark(ResourceCache& cache, CacheKey key) : m_cache(cache), m_key(std::move(key)) {
        m_cache.loading.insert(m_key);
    }
    // Runs on every way out of the load, so a failed load can be tried again.
    ~LoadingMark() { m_cache.loading.erase(m_key); }
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;

private:
    ResourceCache& m_cache;
    CacheKey m_key;
};

}  // namespace

void Resources::SetRootFolder(std::filesystem::path root) {
    RootSetting() = std::move(root);
    if (Engine::HasCurrent()) {
        // Resources still held elsewhere live on; only the cache lets them go.
        Cache().entries.clear();
    }
}

const std::filesystem::path& Resources::GetRootFolder() {
    std::optional<std::filesystem::path>& root = RootSetting();
    if (!root) {
        root = LocateResourceRoot();
    }
    return *root;
}

Result<std::shared_ptr<void>> Resources::LoadKind(std::type_index kindType, std::string_view path) {
    if (!IsSafeResourcePath(path)) {
        return Error{"resource path '" + std::string(path) + "' is not allowed"};
    }
    const ResourceKind* kind = ResourceKinds::Find(kindType);
    if (!kind) {
        return Error{"resource '" + std::string(path) + "': no loader for its kind"};
    }
    // A path in this folder never goes on to the files, and a maker that returns null counts as a
    // missing built-in.
    if (path.starts_with(kBuiltinFolder)) {
        const ResourceKinds::BuiltinMaker* make = ResourceKinds::FindBuiltin(kindType, path);
        std::shared_ptr<void> builtin = make ? (*make)() : nullptr;
        if (!builtin) {
            return Error{"no built-in " + kind->name + " '" + std::string(path) + "'"};
        }
        return builtin;
    }
    ResourceCache& cache = Cache();
    CacheKey key{kindType, std::string(path)};
    if (const auto cached = cache.entries.find(key); cached != cache.entries.end()) {
        return cached->second;
    }
    const std::filesystem::path& root = GetRootFolder();
    const std::optional<std::filesystem::path> file = ResourceKinds::FindFile(*kind, root, path);
    if (!file) {
        return Error{"no " + kind->name + " '" + std::string(path) + "' in the resources"};
    }
    // If template A includes B and B includes A, the second request for A finds its key here,
    // where it would otherwise recurse without end.
    if (cache.loading.contains(key)) {
        return Error{kind->name + " '" + std::string(path) + "' includes itself"};
    }
    Result<std::shared_ptr<void>> loaded = [&] {
        const LoadingMark mark(cache, key);
        const std::string label = std::filesystem::relative(*file, root).generic_string();
        return GuardedLoad(*kind, ResourceFile{std::string(path), label, *file, root});
    }();
    // Failures are not cached, so the next request reads the file again.
    if (loaded) {
        cache.entries.emplace(std::move(key), loaded.Value());
    }
    return loaded;
}

std::string Resources::FindPath(std::type_index kindType, const void* resource) {
    if (!resource) {
        return {};
    }
    for (const auto& [name, make] : ResourceKinds::GetBuiltins(kindType)) {
        // Works because a maker returns the one shared value, whose address can be compared.
        if ((*make)().get() == resource) {
            return std::string(kBuiltinFolder) + name;
        }
    }
    if (!Engine::HasCurrent()) {
        return {};
    }
    for (const auto& [key, entry] : Cache().entries) {
        if (key.first == kindType && entry.get() == resource) {
            return key.second;
        }
    }
    return {};
}

GameObject* Resources::Instantiate(std::string_view templatePath, Transform* parent) {
    const std::shared_ptr<GameObject> prototype = Load<GameObject>(templatePath);
    // The qualified name is needed: a plain Instantiate would find this class's own method.
    return prototype ? engine::Instantiate(*prototype, parent) : nullptr;
}

std::size_t Resources::UnloadUnusedAssets() {
    ResourceCache& cache = Cache();
    std::size_t freed = 0;
    // Repeats until a pass frees nothing, because a freed resource may have held one already
    // passed. If a data asset comes before the template that is its only other holder, the first
    // pass frees the template and the second the asset, giving 2. Resources that hold each other
    // stay.
    for (bool again = true; again;) {
        again = false;
        for (auto entry = cache.entries.begin(); entry != cache.entries.end();) {
            if (entry->second.use_count() == 1) {
                entry = cache.entries.erase(entry);
                ++freed;
                again = true;
            } else {
                ++entry;
            }
        }
    }
    return freed;
}

std::filesystem::path LocateResourceRoot() {
    // An empty value counts as unset, and a set one is used without looking for BuildScenes.json.
    if (const char* setting = std::getenv("CRATELOFT_RESOURCES"); setting && *setting) {
        return setting;
    }
    const auto holdsResources = [](const std::filesystem::path& folder) {
        std::error_code missing;
        return std::filesystem::is_regular_file(folder / "BuildScenes.json", missing);
    };
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // An executable at /opt/game/bin/run leads to the prefix /opt/game.
    const std::filesystem::path installed =
        executable.parent_path().parent_path() / "share" / "crateloft" / "resources";
    if (!error && holdsResources(installed)) {
        return installed;
    }
    for (std::filesystem::path folder = executable.parent_path(); !error && !folder.empty();
         folder = folder.parent_path()) {
        if (holdsResources(folder / "resources")) {
            return folder / "resources";
        }
        // The parent of the root folder is the root itself, so the loop would not end without
        // this.
        if (folder == folder.root_path()) {
            break;
        }
    }
    return std::filesystem::current_path(error) / "resources";
}

}  // namespace engine
