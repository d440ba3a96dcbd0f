#include "engine/resource/ResourceKinds.h"

#include <map>

#include "engine/resource/ContentFiles.h"

namespace engine {
namespace {

std::map<std::type_index, ResourceKind> BuiltInKinds() {
    std::map<std::type_index, ResourceKind> kinds;
    kinds.emplace(typeid(GameObject), ResourceKind{"template", {".prefab.json"}, LoadTemplate});
    kinds.emplace(typeid(DataAsset), ResourceKind{"data asset", {".asset.json"}, LoadDataAsset});
    kinds.emplace(typeid(TextAsset),
                  ResourceKind{"text asset", {".txt", ".json", ".bytes", ".csv"}, LoadTextAsset});
    return kinds;
}

std::map<std::type_index, ResourceKind>& Kinds() {
    static std::map<std::type_index, ResourceKind> kinds = BuiltInKinds();
    return kinds;
}

}  // namespace

void ResourceKinds::Register(std::type_index type, ResourceKind kind) {
    Kinds().insert_or_assign(type, std::move(kind));
}

const ResourceKind* ResourceKinds::Find(std::type_index type) {
    const auto found = Kinds().find(type);
    return found == Kinds().end() ? nullptr : &found->second;
}

std::optional<std::filesystem::path> ResourceKinds::FindFile(const ResourceKind& kind,
                                                             const std::filesystem::path& root,
                                                             std::string_view path) {
    for (const std::string& extension : kind.extensions) {
        std::filesystem::path file = root / (std::string(path) + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            return file;
        }
    }
    return std::nullopt;
}

}  // namespace engine
