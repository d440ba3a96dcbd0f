#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneSystem.h"

// Scene utilities over the build list. Main thread.
class SceneHelper {
public:
    // Loads the active scene again by name, in place of every loaded scene.
    static void ReloadScene();
    // False when the scene cannot be loaded from the build; else loads it in `mode`.
    static bool LoadSceneByName(const std::string& m_name, engine::LoadSceneMode mode);
    static bool IsSceneValid(const std::string& m_name);
    // False when no loaded scene has that name; else starts unloading it.
    static bool UnloadScene(const std::string& m_name);
    // The build's scene names (file names without folder and extension) in build order.
    static std::vector<std::string> GetAllSceneNamesInBuildIndex();
};
