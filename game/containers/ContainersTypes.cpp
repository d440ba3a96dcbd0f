/*
 * Hands the type registry the component and data types that container content is built from; a new
 * type of this kind needs its own line here.
 */
#include "game/containers/ContainersTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerData.h"
#include "game/containers/ContainerFillTrigger.h"
#include "game/items/ItemData.h"

void RegisterContainersTypes(engine::TypeRegistry& types) {
    types.Register<Container>();
    types.Register<ContainerFillTrigger>();
    types.Register<ContainerItemTrigger>();
    types.Register<ContainerData>();
    types.Register<ItemData>();
}
