/*
 * Ties the server's keys to the members of the inventory documents. Each AddMappings starts with
 * Base<ServerObjectDocument>(), which brings in the document header's keys, then chains one Map
 * call for each key of its own. The key strings are the contract with the server: a member can be
 * renamed freely, but a changed key no longer matches the data and its member is not filled.
 */
#include "settings/economy/InventoryDocuments.h"

namespace QvServer::Requests {

// Two ids differ from their keys in more than style: item_category_id fills categoryID and
// inventory_group_id fills groupId, so neither key can be worked out from its member's name.
void InventoryItem::AddMappings(MappingBuilder<InventoryItem>& m) {
    using I = InventoryItem;
    m.Base<ServerObjectDocument>()
        .Map("name", &I::name)
        .Map("description", &I::description)
        .Map("consumable", &I::consumable)
        .Map("client_id", &I::clientID)
        .Map("item_category_id", &I::categoryID)
        .Map("inventory_group_id", &I::groupId)
        .Map("image_url", &I::imageURL)
        .Map("code", &I::code)
        .Map("purchase_rules", &I::purchaseRules)
        .Map("max_quantity", &I::maxQuantity)
        .Map("item_rarity_id", &I::itemRarityID);
}

void Inventory::AddMappings(MappingBuilder<Inventory>& m) {
    m.Base<ServerObjectDocument>()
        .Map("balances", &Inventory::balances)
        .Map("player_id", &Inventory::playerID);
}

void InventoryGroup::AddMappings(MappingBuilder<InventoryGroup>& m) {
    m.Base<ServerObjectDocument>()
        .Map("name", &InventoryGroup::name)
        .Map("description", &InventoryGroup::description)
        .Map("code", &InventoryGroup::code)
        .Map("image_url", &InventoryGroup::imageURL);
}

void InventoryCategory::AddMappings(MappingBuilder<InventoryCategory>& m) {
    m.Base<ServerObjectDocument>()
        .Map("name", &InventoryCategory::name)
        .Map("code", &InventoryCategory::code);
}

void ItemRarity::AddMappings(MappingBuilder<ItemRarity>& m) {
    m.Base<ServerObjectDocument>()
        .Map("name", &ItemRarity::name)
        .Map("description", &ItemRarity::description)
        .Map("code", &ItemRarity::code)
        .Map("weight", &ItemRarity::weight)
        .Map("payback", &ItemRarity::payback);
}

void MutationHistoryData::AddMappings(MappingBuilder<MutationHistoryData>& m) {
    m.Base<ServerObjectDocument>().Map("current_mutation_index",
                                       &MutationHistoryData::currentMutationIndex);
}

}  // namespace QvServer::Requests
