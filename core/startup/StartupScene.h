#pragma once

#include <string_view>

#include "engine/scene/SceneSource.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace QvCore {

// The first scene of the build: the core canvas, then the start-up object with the project's
// save-data, core UI, game-core, splash and audio settings (the audio hook and the automatic
// button sound when the program registered the audio types) and its Bootstrap component, which
// runs the start-up sequence when it wakes.
inline constexpr std::string_view kStartupSceneName = "StartupScene";
inline constexpr const char* kInfoPopUpPath = "Prefabs/Popups/PopUpInfo";
inline constexpr const char* kForceConnectionPopUpPath = "Prefabs/Popups/ForceConnectionPopUp";
inline constexpr const char* kLoadingScreenPath = "Prefabs/Popups/LoadingScreen";
inline constexpr const char* kSplashScreenPath = "Prefabs/Popups/SplashScreen";

engine::SceneContent StartupSceneContent();
// Makes the scene manager build "StartupScene" with StartupSceneContent.
void RegisterStartupScene();
// Builds the start-up scene into `scene` and wakes it at once, root by root (tests); returns the
// start-up object.
engine::GameObject* BuildStartupScene(engine::Scene& scene);

}  // namespace QvCore
