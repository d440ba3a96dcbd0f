/*
 * Hands the components and data assets of the level code to the engine's type registry in one
 * call.
 */
#include "game/levels/LevelsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/levels/GameServerInterface.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataLocal.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelOrderManager.h"
#include "game/levels/LevelPositions.h"
#include "game/levels/LevelStageOverrider.h"
#include "game/levels/LevelStartAnimator.h"
#include "game/levels/SceneListData.h"

// Just the types named here are registered, so a new one needs its own line. Nested entries such
// as SceneData have none: they appear as field types in their owner's Reflect.
void RegisterLevelsTypes(engine::TypeRegistry& types) {
    types.Register<LevelData>();
    types.Register<SimpleSceneListData>();
    types.Register<MultiSceneListData>();
    types.Register<StageDifficultyData>();
    types.Register<LevelDataLocal>();
    types.Register<LevelOrderManager>();
    types.Register<LevelManager>();
    types.Register<LevelPositions>();
    types.Register<LevelStageOverrider>();
    types.Register<LevelStartAnimator>();
    types.Register<GameServerInterface>();
}
