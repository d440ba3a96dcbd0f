/*
 * Registers the three pouring component types in one call on the registry the caller passes in.
 */
#include "game/pouring/PouringTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/pouring/Pourer.h"
#include "game/pouring/PouringMinigame.h"

void RegisterPouringTypes(engine::TypeRegistry& types) {
    types.Register<PouringMinigame>();
    types.Register<Pourer>();
    types.Register<PouringScreen>();
}
