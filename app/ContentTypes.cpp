/*
 * Adds the types of each layer to the one registry the caller passes, from the engine up through
 * core and toolkit to the game.
 */
#include "app/ContentTypes.h"

#include "core/startup/CoreTypes.h"
#include "engine/content/EngineTypes.h"
#include "game/GameTypes.h"
#include "toolkit/input/InputTypes.h"
#include "toolkit/types/GameplayTypes.h"

namespace app {

void RegisterContentTypes(engine::TypeRegistry& types) {
    engine::RegisterEngineTypes(types);
    QvCore::RegisterCoreTypes(types);
    QvGameplay::RegisterInputTypes(types);
    QvGameplay::RegisterGameplayTypes(types);
    RegisterGameTypes(types);
}

}  // namespace app
