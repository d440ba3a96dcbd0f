/*
 * Makes the level-complete page known to the type registry.
 */
#include "game/levelcomplete/LevelCompleteTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/levelcomplete/LevelCompleteScreen.h"

void RegisterLevelCompleteTypes(engine::TypeRegistry& types) {
    types.Register<LevelCompleteScreen>();
}
