#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/JsonTree.h"
#include "engine/codec/Result.h"
#include "engine/object/GameObject.h"
#include "engine/scene/BuildSceneList.h"

namespace engine {

// What a scene holds before it is loaded: its root objects, detached, in order.
struct SceneContent {
    std::vector<std::unique_ptr<GameObject>> roots;
};

// Makes a scene's content in code (objects from GameObject::CreateDetached).
using SceneBuilder = std::function<SceneContent()>;

// Scenes made in code, by scene name; a registered builder is used in place of the scene's file.
// The scene must still be on the build list. Main thread.
void RegisterSceneBuilder(std::string sceneName, SceneBuilder builder);
const SceneBuilder* FindSceneBuilder(std::string_view sceneName);

// A scene file: {"objects": [ ...objects as ObjectTreeReader reads them... ]}; references are
// paths from a root of the file. Errors name `label` and the place in the file.
Result<SceneContent> ReadSceneJson(const JsonTree& json, const std::string& label,
                                   const std::filesystem::path& resourceRoot);
// The scene at `scenePath` + ".json" under the resource folder.
Result<SceneContent> ReadSceneFile(const std::filesystem::path& resourceRoot,
                                   std::string_view scenePath);

// A build scene's content: its registered builder's, else its file's.
Result<SceneContent> ReadBuildScene(const BuildScene& scene,
                                    const std::filesystem::path& resourceRoot);

}  // namespace engine
