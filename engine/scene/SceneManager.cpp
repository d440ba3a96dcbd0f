/*
 * Forwards static calls to whichever engine is current at the time of the call. Loads by name or
 * by index meet in SceneSystem's RequestLoad and unloads in RequestUnload, while active scene
 * calls go straight to the Engine. The one piece of state held here is the loaded event, which
 * belongs to no engine.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/Scene.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Tokens start at 1 and are not reused, so an old token cannot remove a later listener.
std::size_t SceneLoadedEvent::Subscribe(Listener listener) {
    m_listeners.emplace_back(m_nextToken, std::move(listener));
    return m_nextToken++;
}

void SceneLoadedEvent::Unsubscribe(std::size_t token) {
    std::erase_if(m_listeners, [token](const auto& entry) { return entry.first == token; });
}

void SceneLoadedEvent::Raise(Scene& scene, LoadSceneMode mode) {
    // Walks a copy, because a listener may subscribe or unsubscribe during its call and so change
    // the member vector. One added now is first called at the next Raise.
    const auto listeners = m_listeners;
    for (const auto& [token, listener] : listeners) {
        // Asks the live list, not the copy: if listener 1 removes listener 2, the copy still holds
        // 2 but only 3 is called next.
        const bool subscribed =
            std::any_of(m_listeners.begin(), m_listeners.end(),
                        [token](const auto& entry) { return entry.first == token; });
        if (subscribed) {
            listener(scene, mode);
        }
    }
}

// Needs a current engine. Even a plain query such as CanLoadScene adds the system when there is
// none yet.
SceneSystem& SceneManager::System() {
    Engine& engine = Engine::Current();
    SceneSystem* system = engine.GetSystem<SceneSystem>();
    return system ? *system : engine.AddSystem<SceneSystem>();
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    // True means the request was accepted, not that the scene has loaded.
    return System().RequestLoad(name, mode, true) != nullptr;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const auto& scenes = System().GetBuildList().GetScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        Log::Error("Scenes: no build scene " + std::to_string(buildIndex));
        return false;
    }
    // Names on the list are unique, so going through the name reaches the same entry.
    return LoadScene(scenes[static_cast<std::size_t>(buildIndex)].name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    return System().RequestLoad(name, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Warning("Scenes: no loaded scene '" + std::string(name) + "' to unload");
        return nullptr;
    }
    return System().RequestUnload(*scene);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    return System().RequestUnload(scene);
}

Scene* SceneManager::GetActiveScene() {
    return Engine::Current().GetActiveScene();
}

void SceneManager::SetActiveScene(Scene& scene) {
    Engine::Current().SetActiveScene(scene);
}

bool SceneManager::ReloadActiveScene() {
    Scene* active = GetActiveScene();
    return active && LoadScene(active->GetName(), LoadSceneMode::Single);
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    SceneSystem& system = System();
    for (const auto& scene : Engine::Current().GetScenes()) {
        // A copy on its way out is passed over, so a fresh copy with the same name can be found
        // behind it.
        if (scene->GetName() == name && scene->IsLoaded() && !system.IsUnloading(*scene)) {
            return scene.get();
        }
    }
    return nullptr;
}

bool SceneManager::CanLoadScene(std::string_view name) {
    return System().GetBuildList().IndexOf(name) >= 0;
}

std::vector<std::string> SceneManager::GetBuildSceneNames() {
    return System().GetBuildList().GetNames();
}

bool SceneManager::SetBuildList(const std::vector<std::string>& scenePaths) {
    Result<BuildSceneList> list = BuildSceneList::FromPaths(scenePaths);
    if (!list) {
        Log::Error("Scenes: " + list.ErrorText());
        return false;
    }
    // Reached only with a fully checked list, so a refused one leaves the current list in use.
    System().SetBuildList(std::move(*list));
    return true;
}

std::vector<std::string> SceneManager::CheckBuildScenes() {
    std::vector<std::string> errors;
    for (const BuildScene& scene : System().GetBuildList().GetScenes()) {
        // The objects read are dropped at the end of each turn and never enter a scene.
        const Result<SceneContent> content = ReadBuildScene(scene, Resources::GetRootFolder());
        if (!content) {
            errors.push_back(content.ErrorText());
        }
    }
    return errors;
}

SceneLoadedEvent& SceneManager::SceneLoaded() {
    // Built on the first call and kept until the program ends, so listeners stay subscribed when
    // one engine gives way to another.
    static SceneLoadedEvent event;
    return event;
}

}  // namespace engine
