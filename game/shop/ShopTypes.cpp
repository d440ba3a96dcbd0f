/*
 * Registers the five shop component classes with the engine's type registry; a new shop component
 * needs its own line here to be registered along with them.
 */
#include "game/shop/ShopTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/shop/ObjectCustomisationCategoryUIItem.h"
#include "game/shop/ObjectCustomisationScreen.h"
#include "game/shop/ObjectCustomisationUIItem.h"
#include "game/shop/ShopBadges.h"

void RegisterShopTypes(engine::TypeRegistry& types) {
    types.Register<ObjectCustomisationScreen>();
    types.Register<ObjectCustomisationCategoryUIItem>();
    types.Register<ObjectCustomisationUIItem>();
    types.Register<StartScreenNotificationAlert>();
    types.Register<TabNotificationAlert>();
}
