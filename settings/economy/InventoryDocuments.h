#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/objects/ServerObjectDocument.h"
#include "settings/economy/ShopDocuments.h"

// The player inventory's documents: items, their groups, categories and rarities, the inventory
// itself and the mutation-history record.
namespace QvServer::Requests {

// "inventory_item".
class InventoryItem : public ServerObject<InventoryItem, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<InventoryItem>& m);

    std::string name;
    std::string description;
    bool consumable = false;
    std::string clientID;
    std::string categoryID;
    std::string groupId;
    // Data only: nothing opens or fetches it.
    std::string imageURL;
    std::string code;
    std::vector<std::shared_ptr<PurchaseRule>> purchaseRules;
    std::int32_t maxQuantity = 0;
    std::string itemRarityID;
};

// "base_inventory": the count of each item code a player holds. Entries that are not 32-bit
// integers are skipped.
class Inventory : public ServerObject<Inventory, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<Inventory>& m);

    std::map<std::string, std::int32_t> balances;
    std::string playerID;
};

// "inventory_group".
class InventoryGroup : public ServerObject<InventoryGroup, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<InventoryGroup>& m);

    std::string name;
    std::string description;
    std::string code;
    // Data only: nothing opens or fetches it.
    std::string imageURL;
};

// "inventory_item_category".
class InventoryCategory : public ServerObject<InventoryCategory, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<InventoryCategory>& m);

    std::string name;
    std::string code;
};

// "item_rarity".
class ItemRarity : public ServerObject<ItemRarity, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<ItemRarity>& m);

    std::string name;
    std::string description;
    std::string code;
    float weight = 0.0f;
    std::int32_t payback = 0;
};

// "mutation_history_data".
class MutationHistoryData : public ServerObject<MutationHistoryData, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<MutationHistoryData>& m);

    std::int32_t currentMutationIndex = 0;
};

}  // namespace QvServer::Requests
