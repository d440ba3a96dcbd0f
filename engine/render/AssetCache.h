#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/codec/Result.h"

namespace engine {

class Mesh;
class Texture;

// Assets of one kind loaded from files, each file read once and then shared. The loader is a
// plain function of the path, so the same function can serve as a resource loader. Failures are
// not cached. Main thread.
template <class T>
class AssetCache {
public:
    using Loader = std::function<Result<std::shared_ptr<T>>(const std::filesystem::path&)>;

    explicit AssetCache(Loader loader) : m_loader(std::move(loader)) {}

    Result<std::shared_ptr<T>> Load(const std::filesystem::path& path) {
        const std::string key = path.lexically_normal().generic_string();
        if (const auto found = m_loaded.find(key); found != m_loaded.end()) {
            return found->second;
        }
        Result<std::shared_ptr<T>> loaded = m_loader(path);
        if (loaded) {
            m_loaded.emplace(key, *loaded);
        }
        return loaded;
    }

    void Clear() { m_loaded.clear(); }
    std::size_t Size() const { return m_loaded.size(); }

private:
    Loader m_loader;
    std::map<std::string, std::shared_ptr<T>> m_loaded;
};

// PNG and JPEG pictures by file path.
AssetCache<Texture>& TextureFiles();
// OBJ meshes by file path.
AssetCache<Mesh>& MeshFiles();

}  // namespace engine
