#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;

// Raised when a scene has loaded and woken (before the Start of its behaviours). Main thread.
class SceneLoadedEvent {
public:
    using Listener = std::function<void(Scene& scene, LoadSceneMode mode)>;

    // Returns a token for Unsubscribe.
    std::size_t Subscribe(Listener listener);
    void Unsubscribe(std::size_t token);
    // Listeners in subscription order; those removed meanwhile are skipped.
    void Raise(Scene& scene, LoadSceneMode mode);

private:
    std::vector<std::pair<std::size_t, Listener>> m_listeners;
    std::size_t m_nextToken = 1;
};

// The static face of scene management on the current engine (its SceneSystem, added on first
// use). Scenes are named by the build list; a name that is not on it is refused. Loads and
// unloads are done at the end of the frame in which they were asked for. Main thread.
class SceneManager {
public:
    // False (and an error logged) when the scene is not on the build list.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // With activation held (SetAllowSceneActivation(false)) the operation stays at progress 0.9
    // until allowed; null when refused.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // The loaded instance with that name when asked (not one being unloaded already); null when
    // there is none. The same name can load again while this copy is unloading.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);

    static Scene* GetActiveScene();
    static void SetActiveScene(Scene& scene);
    // Loads the active scene again in place of every loaded scene; false when it is not a build
    // scene.
    static bool ReloadActiveScene();

    // The first loaded scene with this name that is not being unloaded.
    static Scene* GetSceneByName(std::string_view name);
    static bool CanLoadScene(std::string_view name);
    // The names of the build's scenes in build order.
    static std::vector<std::string> GetBuildSceneNames();
    // Replaces the build list (resource paths of scenes); false when the list is refused.
    static bool SetBuildList(const std::vector<std::string>& scenePaths);

    // Reads every build scene without loading it and returns the errors (one per bad scene):
    // content tests run it over the program's resources to catch unregistered types and
    // broken references.
    static std::vector<std::string> CheckBuildScenes();

    static SceneLoadedEvent& SceneLoaded();

private:
    static SceneSystem& System();
};

}  // namespace engine
