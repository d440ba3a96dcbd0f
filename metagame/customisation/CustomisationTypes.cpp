/*
 * Registers six reflected types with the engine's type registry, which takes each class from the
 * template argument. InventoryItemData goes in ahead of ObjectCustomisationItemData, whose Reflect
 * names it as its base.
 */
#include "metagame/customisation/CustomisationTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "metagame/customisation/ObjectCustomisationData.h"
#include "metagame/customisation/ObjectCustomisationItem.h"
#include "metagame/customisation/ObjectCustomisationManager.h"
#include "metagame/inventory/InventoryItemData.h"

namespace QvGameplay {

void RegisterCustomisationTypes(engine::TypeRegistry& types) {
    types.Register<InventoryItemData>();
    types.Register<ObjectCustomisationCategoryData>();
    types.Register<ObjectCustomisationItemData>();
    types.Register<ObjectCustomisationManager>();
    types.Register<ObjectCustomisationItem>();
    types.Register<ObjectCustomisationController>();
}

}  // namespace QvGameplay
