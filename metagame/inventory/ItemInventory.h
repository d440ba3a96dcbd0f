#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/events/Event.h"

namespace QvGameplay {

class InventoryItemData;

// Which unlockable items the player owns, has equipped, has skipped (passed over as a reward)
// and has been shown, for one inventory id: four lists of client ids in the meta-game's save
// bucket under "unlocked_items", "equiped_items", "skipped_items" and "seen_cosmetics" with
// the inventory id as sub-key. Every change is written at once. Ids that do not qualify for a
// change (empty, already in the wanted state, not unlocked) change nothing. Main thread.
class ItemInventory {
public:
    using StringDelegate =
        std::function<void(const std::string& clientID, const std::string& inventoryID)>;
    using ItemEvent = QvCore::Events::Event<const std::string&, const std::string&>;

    static ItemEvent& ItemEquipped();
    static ItemEvent& ItemUnEquipped();
    static ItemEvent& ItemUnlocked();
    static ItemEvent& ItemSkipped();
    static void SendItemEquippedEvent(const std::string& clientID, const std::string& inventoryID);
    static void SendItemUnEquippedEvent(const std::string& clientID,
                                        const std::string& inventoryID);
    static void SendItemUnlockedEvent(const std::string& clientID, const std::string& inventoryID);
    static void SendItemSkippedEvent(const std::string& clientID, const std::string& inventoryID);

    // Loads the lists of inventoryID, moves the legacy equipped item over, and seeds the
    // defaults: on a save that owns nothing they are unlocked, equipped and seen; on one that
    // owns something they are equipped only when nothing is. Then saves.
    void ConfigureSystem(const std::vector<std::string>& defaultItems,
                         const std::string& inventoryID);
    void ConfigureSystem(const std::vector<const InventoryItemData*>& defaultItems,
                         const std::string& inventoryID);
    void ConfigureSystem(const InventoryItemData& defaultItem, const std::string& inventoryID);

    void UnlockItem(const std::string& clientID);
    // Removes an owned id from the owned list only (equipped and seen lists stay); no event.
    void LockItemWithClientId(const std::string& clientID);
    // An owned id that is not equipped.
    void Equip(const std::string& clientID);
    // An owned id that is equipped.
    void UnEquip(const std::string& clientID);
    // Empties the equipped list; no events.
    void UnEquipAll();
    // An id that is not owned goes into the skipped and the seen list (again when already
    // there). Saves in every case.
    void SkipItemWithClientID(const std::string& clientID);
    void ClearSkippedItems();
    // Removes the first occurrence from the seen list; the next saving change writes it.
    void RemoveFromSeenItems(const std::string& clientID);

    bool HasUnlockedItem(const std::string& clientID) const;
    bool HasEquippedItem(const std::string& clientID) const;
    bool HasSkippedItem(const std::string& clientID) const;
    int NumberOfItemsUnlocked() const { return static_cast<int>(m_unlockedItems.size()); }
    int NumberOfCosmeticsSkipped() const { return static_cast<int>(m_skippedItems.size()); }
    int GetSeenItemsCount() const { return static_cast<int>(m_seenItems.size()); }
    const std::vector<std::string>& GetEquippedItems() const { return m_equippedItems; }
    const std::vector<std::string>& GetUnlockedItems() const { return m_unlockedItems; }
    const std::vector<std::string>& GetSkippedItems() const { return m_skippedItems; }
    const std::vector<std::string>& GetSeenItems() const { return m_seenItems; }
    const std::string& GetInventoryId() const { return m_inventoryId; }

    // Writes the four lists and asks for the save data to be written.
    void Save() const;

private:
    void Load();

    std::string m_inventoryId;
    std::vector<std::string> m_unlockedItems;
    std::vector<std::string> m_equippedItems;
    std::vector<std::string> m_skippedItems;
    std::vector<std::string> m_seenItems;
};

}  // namespace QvGameplay
