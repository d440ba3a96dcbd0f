#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the scene-chaining components (SceneHandler, SceneRoot, SceneRootHierarchy).
void RegisterScenesTypes(engine::TypeRegistry& types);
