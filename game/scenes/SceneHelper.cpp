/*
 * Forwards scene requests to the engine's scene manager and keeps no state of its own. Unloading
 * reports only that an operation was started, not that it has finished.
 */
#include "game/scenes/SceneHelper.h"

#include "engine/scene/SceneManager.h"

void SceneHelper::ReloadScene() {
    engine::SceneManager::ReloadActiveScene();
}

bool SceneHelper::LoadSceneByName(const std::string& m_name, engine::LoadSceneMode mode) {
    // A name that fails the check never reaches the loader.
    return IsSceneValid(m_name) && engine::SceneManager::LoadScene(m_name, mode);
}

bool SceneHelper::IsSceneValid(const std::string& m_name) {
    return engine::SceneManager::CanLoadScene(m_name);
}

bool SceneHelper::UnloadScene(const std::string& m_name) {
    return engine::SceneManager::UnloadSceneAsync(m_name) != nullptr;
}

std::vector<std::string> SceneHelper::GetAllSceneNamesInBuildIndex() {
    return engine::SceneManager::GetBuildSceneNames();
}
