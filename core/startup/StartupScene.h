#pragma once

#include <string_view>

#include "engine/scene/SceneSource.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace QvCore {

// The first scene of the build: the start-up object with the project's save-data interface, the
// audio hook and the automatic button sound (when the program registered the audio types), and
// its Bootstrap component, which runs the start-up sequence when it wakes.
inline constexpr std::string_view kStartupSceneName = "StartupScene";

engine::SceneContent StartupSceneContent();
// Makes the scene manager build "StartupScene" with StartupSceneContent.
void RegisterStartupScene();
// Builds the start-up scene into `scene` and wakes it at once (tests); returns the start-up object.
engine::GameObject* BuildStartupScene(engine::Scene& scene);

}  // namespace QvCore
