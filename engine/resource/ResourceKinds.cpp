/*
 * Holds two process-wide tables, the resource kinds by C++ type and the makers of built-ins by
 * type and name, and answers lookups in them. Register and AddBuiltin fill the tables; Find,
 * FindBuiltin and GetBuiltins give pointers into them, which stay valid while entries are added
 * because map nodes do not move. FindFile looks on disk instead, and Exists combines both.
 */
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
    // Text assets list ".bytes" too; the C++ type asked for, not the extension, picks the loader.
    kinds.emplace(typeid(BinaryAsset), ResourceKind{"binary asset", {".bytes"}, LoadBinaryAsset});
    return kinds;
}

std::map<std::type_index, ResourceKind>& Kinds() {
    // Built on first use, so a registration made during static initialisation finds the table
    // ready.
    static std::map<std::type_index, ResourceKind> kinds = BuiltInKinds();
    return kinds;
}

using BuiltinKey = std::pair<std::type_index, std::string>;

std::map<BuiltinKey, ResourceKinds::BuiltinMaker>& Builtins() {
    static std::map<BuiltinKey, ResourceKinds::BuiltinMaker> builtins;
    return builtins;
}

}  // namespace

void ResourceKinds::AddBuiltin(std::type_index type, std::string name, BuiltinMaker make) {
    Builtins().insert_or_assign(BuiltinKey{type, std::move(name)}, std::move(make));
}

const ResourceKinds::BuiltinMaker* ResourceKinds::FindBuiltin(std::type_index type,
                                                              std::string_view path) {
    if (!path.starts_with(kBuiltinFolder)) {
        return nullptr;
    }
    // "Builtin/Cube" is looked up as "Cube".
    const auto found =
        Builtins().find(BuiltinKey{type, std::string(path.substr(kBuiltinFolder.size()))});
    return found == Builtins().end() ? nullptr : &found->second;
}

std::vector<std::pair<std::string, const ResourceKinds::BuiltinMaker*>> ResourceKinds::GetBuiltins(
    std::type_index type) {
    std::vector<std::pair<std::string, const BuiltinMaker*>> found;
    for (const auto& [key, make] : Builtins()) {
        if (key.first == type) {
            found.emplace_back(key.second, &make);
        }
    }
    return found;
}

bool ResourceKinds::Exists(std::type_index type, const ResourceKind& kind,
                           const std::filesystem::path& root, std::string_view path) {
    // Neither calls the maker nor loads the file, so true does not promise that a load succeeds.
    return FindBuiltin(type, path) != nullptr || FindFile(kind, root, path).has_value();
}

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
        // The extension is appended as text: "Level.1" gives "Level.1.txt", where
        // replace_extension would drop the ".1".
        std::filesystem::path file = root / (std::string(path) + extension);
        std::error_code error;
        // With the error code, a file that is missing or cannot be examined just moves the search
        // on to the next extension instead of throwing.
        if (std::filesystem::is_regular_file(file, error)) {
            return file;
        }
    }
    return std::nullopt;
}

}  // namespace engine
