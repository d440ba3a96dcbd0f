/*
 * Makes the game flow's component known to the type registry.
 */
#include "game/flow/FlowTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/flow/GameManager.h"

void RegisterFlowTypes(engine::TypeRegistry& types) {
    types.Register<GameManager>();
}
