#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Result.h"

namespace engine {

// One scene of the build: its resource path ("Scenes/Levels/Level01") and its name, the path's
// last part ("Level01").
struct BuildScene {
    std::string name;
    std::string path;
};

// The build's scenes in order (the build index is the position). Scene names are unique; only
// these scenes can be loaded.
class BuildSceneList {
public:
    static constexpr std::string_view kFileName = "BuildScenes.json";

    BuildSceneList() = default;

    // Refused when a path is not a safe resource path or two scenes share a name.
    static Result<BuildSceneList> FromPaths(const std::vector<std::string>& paths);
    // The list file in the resource folder: {"scenes": ["Scenes/Boot", "Scenes/MainScene"]}.
    static Result<BuildSceneList> ReadFile(const std::filesystem::path& resourceRoot);

    const std::vector<BuildScene>& GetScenes() const { return m_scenes; }
    // The build index of the scene, or -1 when it is not on the list.
    int IndexOf(std::string_view name) const;
    std::vector<std::string> GetNames() const;

private:
    std::vector<BuildScene> m_scenes;
};

}  // namespace engine
