#pragma once

#include "engine/reflect/TypeBuilder.h"
#include "game/scenes/SceneRoot.h"

// The project's scene root: a SceneRoot under the project's own type name, with nothing added.
class ProjectSceneRoot : public SceneRoot {
    ENGINE_COMPONENT(ProjectSceneRoot, "ProjectSceneRoot")
public:
    ProjectSceneRoot() = default;

    static void Reflect(engine::TypeBuilder<ProjectSceneRoot>& t) { t.Base<SceneRoot>(); }
};
