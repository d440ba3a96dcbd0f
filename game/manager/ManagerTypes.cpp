/*
 * Adds ContainerManager to the type registry that the caller passes in.
 */
#include "game/manager/ManagerTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/manager/ContainerManager.h"

void RegisterManagerTypes(engine::TypeRegistry& types) {
    types.Register<ContainerManager>();
}
