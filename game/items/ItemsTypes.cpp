/*
 * Makes the item classes known to the type registry, so they can be found by reflection.
 */
#include "game/items/ItemsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/items/Item.h"
#include "game/items/ItemData.h"
#include "game/items/ItemManager.h"

void RegisterItemsTypes(engine::TypeRegistry& types) {
    types.Register<ItemData>();
    types.Register<Item>();
    types.Register<ItemManager>();
}
