/*
 * Keeps four in-memory lists of client ids for one inventory id and mirrors them to the save
 * bucket. ConfigureSystem comes first, because it sets the sub-key that later loads and saves use
 * and fills the lists that the checks rely on. Unlocking, equipping, unequipping or skipping a
 * single item also raises a static event. Those events are shared by all inventories, so listeners
 * tell them apart by the inventory id passed along.
 */
#include "metagame/inventory/ItemInventory.h"

#include <algorithm>

#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "core/savedata/ProjectBuckets.h"
#include "metagame/inventory/InventoryItemData.h"

namespace QvGameplay {
namespace {

using Keys = BucketGameplaySubmodule;

// An empty id never matches, even if a list holds an empty string, so the three Has methods answer
// false for it and Equip and UnEquip need no check of their own.
bool Holds(const std::vector<std::string>& list, const std::string& clientID) {
    return !clientID.empty() && std::find(list.begin(), list.end(), clientID) != list.end();
}

void RaiseWhenHeard(ItemInventory::ItemEvent& event, const std::string& clientID,
                    const std::string& inventoryID) {
    if (event.HasListeners()) {
        event.Raise(clientID, inventoryID);
    }
}

}  // namespace

// The local static is built on first use, so a listener can subscribe before an inventory has been
// configured; the other three events work the same way.
ItemInventory::ItemEvent& ItemInventory::ItemEquipped() {
    static ItemEvent event;
    return event;
}

ItemInventory::ItemEvent& ItemInventory::ItemUnEquipped() {
    static ItemEvent event;
    return event;
}

ItemInventory::ItemEvent& ItemInventory::ItemUnlocked() {
    static ItemEvent event;
    return event;
}

ItemInventory::ItemEvent& ItemInventory::ItemSkipped() {
    static ItemEvent event;
    return event;
}

void ItemInventory::SendItemEquippedEvent(const std::string& clientID,
                                          const std::string& inventoryID) {
    RaiseWhenHeard(ItemEquipped(), clientID, inventoryID);
}

void ItemInventory::SendItemUnEquippedEvent(const std::string& clientID,
                                            const std::string& inventoryID) {
    RaiseWhenHeard(ItemUnEquipped(), clientID, inventoryID);
}

void ItemInventory::SendItemUnlockedEvent(const std::string& clientID,
                                          const std::string& inventoryID) {
    RaiseWhenHeard(ItemUnlocked(), clientID, inventoryID);
}

void ItemInventory::SendItemSkippedEvent(const std::string& clientID,
                                         const std::string& inventoryID) {
    RaiseWhenHeard(ItemSkipped(), clientID, inventoryID);
}

void ItemInventory::ConfigureSystem(const std::vector<std::string>& defaultItems,
                                    const std::string& inventoryID) {
    m_inventoryId = inventoryID;
    // The inventory id has to be set before this, as Load reads by it, and the lists have to be
    // loaded before the legacy id is handled, since Equip checks against them.
    Load();
    const std::string legacy = Vorlane::GetString(Keys::CURRENT_COSMETIC_ITEM, {}, m_inventoryId);
    if (!legacy.empty()) {
        // Equip takes the id only if it is unlocked and not yet equipped, and it raises
        // ItemEquipped, so listeners can run during configuration. The key is deleted either way,
        // so the move is tried once.
        Equip(legacy);
        QvCore::Umbrella::Core().DeleteKey(Keys::CURRENT_COSMETIC_ITEM, m_inventoryId);
    }
    if (!m_unlockedItems.empty()) {
        // Tested after the legacy move, so an item equipped by it keeps the defaults out: with b
        // unlocked and b as the legacy id, the equipped list is {b} and stays so.
        if (m_equippedItems.empty()) {
            m_equippedItems.insert(m_equippedItems.end(), defaultItems.begin(), defaultItems.end());
        }
    } else {
        // Fills the lists directly instead of calling UnlockItem and Equip, so seeding a new save
        // raises no events and is written once, by the Save below.
        for (const std::string& id : defaultItems) {
            m_unlockedItems.push_back(id);
            m_equippedItems.push_back(id);
            m_seenItems.push_back(id);
        }
    }
    Save();
}

void ItemInventory::ConfigureSystem(const std::vector<const InventoryItemData*>& defaultItems,
                                    const std::string& inventoryID) {
    std::vector<std::string> ids;
    for (const InventoryItemData* item : defaultItems) {
        // Null entries are dropped and the rest keep their order.
        if (item) {
            ids.push_back(item->clientID);
        }
    }
    ConfigureSystem(ids, inventoryID);
}

void ItemInventory::ConfigureSystem(const InventoryItemData& defaultItem,
                                    const std::string& inventoryID) {
    ConfigureSystem(std::vector<std::string>{defaultItem.clientID}, inventoryID);
}

void ItemInventory::Load() {
    m_seenItems = Vorlane::GetList<std::string>(Keys::SEEN_ITEMS, m_inventoryId);
    m_equippedItems = Vorlane::GetList<std::string>(Keys::EQUIPPED_ITEMS, m_inventoryId);
    m_skippedItems = Vorlane::GetList<std::string>(Keys::SKIPPED_ITEMS, m_inventoryId);
    m_unlockedItems = Vorlane::GetList<std::string>(Keys::UNLOCKED_ITEMS, m_inventoryId);
}

void ItemInventory::UnlockItem(const std::string& clientID) {
    if (clientID.empty() || HasUnlockedItem(clientID)) {
        return;
    }
    m_unlockedItems.push_back(clientID);
    m_seenItems.push_back(clientID);
    // Listeners run after the lists have changed but before the save, so a listener that equips
    // the new item passes the ownership check. Equip and UnEquip save first and raise afterwards.
    SendItemUnlockedEvent(clientID, m_inventoryId);
    Save();
}

void ItemInventory::LockItemWithClientId(const std::string& clientID) {
    const auto found = std::find(m_unlockedItems.begin(), m_unlockedItems.end(), clientID);
    if (clientID.empty() || found == m_unlockedItems.end()) {
        return;
    }
    m_unlockedItems.erase(found);
    Save();
}

void ItemInventory::Equip(const std::string& clientID) {
    if (!HasUnlockedItem(clientID) || HasEquippedItem(clientID)) {
        return;
    }
    m_equippedItems.push_back(clientID);
    Save();
    SendItemEquippedEvent(clientID, m_inventoryId);
}

void ItemInventory::UnEquip(const std::string& clientID) {
    if (!HasUnlockedItem(clientID) || !HasEquippedItem(clientID)) {
        return;
    }
    // Takes out every occurrence, so HasEquippedItem is false afterwards even if the list held the
    // id twice.
    std::erase(m_equippedItems, clientID);
    Save();
    SendItemUnEquippedEvent(clientID, m_inventoryId);
}

void ItemInventory::UnEquipAll() {
    m_equippedItems.clear();
    Save();
}

void ItemInventory::SkipItemWithClientID(const std::string& clientID) {
    if (!clientID.empty() && !HasUnlockedItem(clientID)) {
        m_skippedItems.push_back(clientID);
        m_seenItems.push_back(clientID);
        SendItemSkippedEvent(clientID, m_inventoryId);
    }
    Save();
}

void ItemInventory::ClearSkippedItems() {
    // The skipped ids stay in the seen list, so GetSeenItemsCount does not drop.
    m_skippedItems.clear();
    Save();
}

// The list can hold an id more than once, for example after a skip and a later unlock, and one
// call takes out one entry: {a, b, a} becomes {b, a}.
void ItemInventory::RemoveFromSeenItems(const std::string& clientID) {
    const auto found = std::find(m_seenItems.begin(), m_seenItems.end(), clientID);
    if (found != m_seenItems.end()) {
        m_seenItems.erase(found);
    }
}

bool ItemInventory::HasUnlockedItem(const std::string& clientID) const {
    return Holds(m_unlockedItems, clientID);
}

bool ItemInventory::HasEquippedItem(const std::string& clientID) const {
    return Holds(m_equippedItems, clientID);
}

bool ItemInventory::HasSkippedItem(const std::string& clientID) const {
    return Holds(m_skippedItems, clientID);
}

void ItemInventory::Save() const {
    Vorlane::SetList(Keys::UNLOCKED_ITEMS, m_unlockedItems, m_inventoryId);
    Vorlane::SetList(Keys::EQUIPPED_ITEMS, m_equippedItems, m_inventoryId);
    Vorlane::SetList(Keys::SKIPPED_ITEMS, m_skippedItems, m_inventoryId);
    Vorlane::SetList(Keys::SEEN_ITEMS, m_seenItems, m_inventoryId);
    Vorlane::Save();
}

}  // namespace QvGameplay
