#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/codec/Result.h"
#include "engine/resource/DataAsset.h"

namespace engine {

// One resource file about to be loaded.
struct ResourceFile {
    std::string path;            // the resource path, "Prefabs/Screens/GameScreen"
    std::string label;           // the file under the root, for error texts
    std::filesystem::path file;  // the file itself
    std::filesystem::path root;  // the resource folder
};

// How one kind of resource is stored and loaded: the file extensions tried in order, and a
// loader that makes the resource from its file (an error text names the file and the field).
struct ResourceKind {
    using Loader = std::function<Result<std::shared_ptr<void>>(const ResourceFile& file)>;
    std::string name;
    std::vector<std::string> extensions;
    Loader load;
};

// Resource paths under this folder name a kind's built-ins (made in code, no file): "Builtin/Cube"
// is the mesh, collision mesh ... that the kind registered as "Cube".
inline constexpr std::string_view kBuiltinFolder = "Builtin/";

// The kind a resource of type T is loaded as: data assets share one kind, others are their own.
template <class T>
using ResourceKindOf = std::conditional_t<std::is_base_of_v<DataAsset, T>, DataAsset, T>;

// The loaders of every resource kind, by the kind's C++ type. Templates (GameObject,
// ".prefab.json"), data assets (".asset.json") and text assets (".txt", ".json", ".bytes",
// ".csv") are built in; the render and audio code add theirs (sprites, meshes, materials, audio
// clips) at start-up with Register<T>. Main thread.
class ResourceKinds {
public:
    template <class T>
    static void Register(std::string name, std::vector<std::string> extensions,
                         std::function<Result<std::shared_ptr<T>>(const ResourceFile&)> load) {
        Register(typeid(T),
                 ResourceKind{std::move(name), std::move(extensions),
                              [load = std::move(load)](
                                  const ResourceFile& file) -> Result<std::shared_ptr<void>> {
                                  Result<std::shared_ptr<T>> loaded = load(file);
                                  if (!loaded) {
                                      return Error{loaded.ErrorText()};
                                  }
                                  return std::shared_ptr<void>(std::move(loaded.Value()));
                              }});
    }
    // Replaces the kind's loader when it has one.
    static void Register(std::type_index type, ResourceKind kind);
    static const ResourceKind* Find(std::type_index type);

    // A built-in of the kind T, served for kBuiltinFolder + name; `make` answers the one shared
    // value (or null when it cannot be made). Replaces a built-in of the same name.
    template <class T>
    static void AddBuiltin(std::string name, std::function<std::shared_ptr<T>()> make) {
        AddBuiltin(typeid(T), std::move(name), [make = std::move(make)]() -> std::shared_ptr<void> {
            return std::const_pointer_cast<std::remove_const_t<T>>(make());
        });
    }
    using BuiltinMaker = std::function<std::shared_ptr<void>()>;
    static void AddBuiltin(std::type_index type, std::string name, BuiltinMaker make);
    // The maker of "Builtin/<name>" for the kind; null when there is none.
    static const BuiltinMaker* FindBuiltin(std::type_index type, std::string_view path);
    // Name and maker of every built-in of the kind, by name.
    static std::vector<std::pair<std::string, const BuiltinMaker*>> GetBuiltins(
        std::type_index type);

    // The file of `path` for this kind under `root`: the first extension that exists.
    static std::optional<std::filesystem::path> FindFile(const ResourceKind& kind,
                                                         const std::filesystem::path& root,
                                                         std::string_view path);
    // Whether `path` names a built-in of the kind or one of its files under `root`.
    static bool Exists(std::type_index type, const ResourceKind& kind,
                       const std::filesystem::path& root, std::string_view path);
};

}  // namespace engine
