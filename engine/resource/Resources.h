#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/codec/Result.h"
#include "engine/log/Log.h"
#include "engine/resource/ResourceKinds.h"

namespace engine {

class GameObject;
class Transform;

// Resources by path under the resource folder: templates (GameObject: a detached object tree
// kept as the prototype), data assets, text assets, and the kinds added to ResourceKinds;
// "Builtin/<name>" paths give a kind's built-ins (never cached: they are shared already).
// Each resource is loaded once per engine and shared; it stays while anything holds it (a
// shared_ptr or an AssetRef) or until UnloadUnusedAssets. Main thread.
class Resources {
public:
    // The folder resource paths are under; the program's default is LocateResourceRoot().
    // Changing it forgets what the current engine has cached.
    static void SetRootFolder(std::filesystem::path root);
    static const std::filesystem::path& GetRootFolder();

    // The resource, or an error text naming the path, the file and the field.
    template <class T>
    static Result<std::shared_ptr<T>> TryLoad(std::string_view path);
    // The same, with the error written to the log and null returned.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);

    // The path `resource` (of the kind `kind`) was loaded from by the current engine, or the
    // built-in path it is; empty for anything else (made in code).
    static std::string FindPath(std::type_index kind, const void* resource);

    // A copy of the template at `path` under `parent` (the active scene's root when null),
    // woken at once when active; null (and an error logged) when the template fails to load.
    static GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);

    // Frees every cached resource that nothing else holds (and what those alone held).
    // Returns how many were freed.
    static std::size_t UnloadUnusedAssets();

private:
    static Result<std::shared_ptr<void>> LoadKind(std::type_index kind, std::string_view path);
};

// The folder of the program's resources: the environment setting CRATELOFT_RESOURCES when set,
// else the installed data folder "<prefix>/share/crateloft/resources" of a program in
// "<prefix>/bin", else the first "resources" folder holding BuildScenes.json found from the
// executable's folder upwards (the source tree of a build), else "resources" in the working
// directory.
std::filesystem::path LocateResourceRoot();

template <class T>
Result<std::shared_ptr<T>> Resources::TryLoad(std::string_view path) {
    using Kind = ResourceKindOf<T>;
    Result<std::shared_ptr<void>> loaded = LoadKind(typeid(Kind), path);
    if (!loaded) {
        return Error{loaded.ErrorText()};
    }
    std::shared_ptr<Kind> resource = std::static_pointer_cast<Kind>(loaded.Value());
    if constexpr (std::is_same_v<Kind, T>) {
        return resource;
    } else {
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(resource);
        if (!typed) {
            return Error{"resource '" + std::string(path) + "' is a " +
                         std::string(resource->GetTypeName()) + ", not a " +
                         std::string(T::kTypeName)};
        }
        return typed;
    }
}

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
    Result<std::shared_ptr<T>> loaded = TryLoad<T>(path);
    if (!loaded) {
        Log::Error(loaded.ErrorText());
        return nullptr;
    }
    return std::move(loaded.Value());
}

}  // namespace engine
