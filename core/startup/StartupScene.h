#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace QvCore {

// Builds the start-up scene into `scene`: the start-up object with the project's save-data
// interface and its Bootstrap component, which wakes at once and runs the start-up sequence.
// Returns the start-up object.
engine::GameObject* BuildStartupScene(engine::Scene& scene);

}  // namespace QvCore
