/*
 * Registers the handler, both root components and the project's derived root in one call on the
 * registry passed in.
 */
#include "game/scenes/ScenesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/scenes/ProjectSceneRoot.h"
#include "game/scenes/SceneHandler.h"
#include "game/scenes/SceneRoot.h"

void RegisterScenesTypes(engine::TypeRegistry& types) {
    types.Register<SceneHandler>();
    types.Register<SceneRoot>();
    types.Register<SceneRootHierarchy>();
    types.Register<ProjectSceneRoot>();
}
