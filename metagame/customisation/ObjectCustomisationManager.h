#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/events/Event.h"
#include "core/utils/MonoSingleton.h"
#include "metagame/customisation/ObjectCustomisationData.h"
#include "metagame/inventory/ItemInventory.h"
#include "metagame/progressrewards/IProgressRewardable.h"

namespace QvGameplay {

// The customisation shop's model: categories and items (from the scene's data assets, which the
// remote settings may reshape when m_useLocalData is off), their ownership in an ItemInventory
// under "ociid", the equip rules (one item across all categories, several in a multi-equip
// category, else one per category), prices, each category's random-unlock price ladder (the
// count of random unlocks done is saved per category) and the affordability queries of the shop
// page and badges. Coins are taken by the callers before they unlock. Main thread.
class ObjectCustomisationManager final
    : public QvCore::Utils::MonoSingleton<ObjectCustomisationManager>,
      public IProgressRewardable {
    ENGINE_COMPONENT(ObjectCustomisationManager, "QvGameplay.ObjectCustomisationManager")
public:
    static constexpr const char* OBJECT_CUSTOMISATION_INVENTORY_ID = "ociid";
    static constexpr std::int32_t BACK_UP_COST = 500;

    using Grouping = std::vector<std::pair<CategoryPtr, std::vector<ItemPtr>>>;
    // Reads the remote group objectCustomisationSettings of the current settings document;
    // nullopt when the document has none.
    using RemoteSettingsSource = std::function<std::optional<RemoteCustomisationSettings>()>;

    // The program sets it at start-up; without one the remote group reads as absent.
    static void SetRemoteSettingsSource(RemoteSettingsSource source);

    ObjectCustomisationManager() = default;
    // The authored configuration; the copy has no model yet.
    ObjectCustomisationManager(const ObjectCustomisationManager& other);
    static void Reflect(engine::TypeBuilder<ObjectCustomisationManager>& t);

    // Configuration and data.
    const std::vector<CategoryPtr>& Categories() const { return m_categoryOrder; }
    const std::vector<ItemPtr>& Items() const { return m_itemsOrder; }
    const std::vector<ItemPtr>& ProgressRewards() const { return m_progressRewardList; }
    const Grouping& SortedItems() const { return m_sortedItems; }
    const CategoryPtr& TabToUse() const { return m_tabToUse; }
    void SetTabToUse(CategoryPtr category) { m_tabToUse = std::move(category); }
    bool ForceTab() const { return m_forceTab; }
    void SetTabToUse(CategoryPtr category, bool force);
    bool UsesLocalData() const { return m_useLocalData; }

    // The category's shown items in shop order: without default items unless m_showDefaultItems.
    std::vector<ItemPtr> GetDataForCategory(const ObjectCustomisationCategoryData& category) const;
    // Those of them not owned.
    std::vector<ItemPtr> GetLockedItems(const ObjectCustomisationCategoryData& category) const;
    ItemPtr FindItem(const std::string& clientID) const;
    CategoryPtr FindCategory(const std::string& clientID) const;
    int GetIndexOfCategory(const ObjectCustomisationCategoryData& category) const;
    // BACK_UP_COST for an id that names no item.
    std::int32_t GetPrice(const std::string& clientID) const;
    bool IsVideoReward(const std::string& clientID) const;
    bool IsItemMultiEquip(const ObjectCustomisationItemData& item) const;
    bool IsProgressReward(const ObjectCustomisationItemData& item) const;
    bool IsProgressRewardSkipped(const ObjectCustomisationItemData& item) const;
    bool HasUnlocked(const std::string& clientID) const;
    engine::UiSpritePtr GetItemDisplayImage(const std::string& clientID) const;
    const std::vector<std::string>& GetEquippedItemsClientIDs() const;
    // The item of each non-empty equipped id (null for an id that names no item).
    std::vector<ItemPtr> GetEquippedItems() const;
    const ItemInventory& Inventory() const { return m_inventory; }

    // Affordability, in the bank's default currency.
    bool CanAfford(const std::string& clientID, bool includeRV) const;
    bool CanAffordAnyItem(bool includeRV) const;
    bool CanAffordItemInCategory(const ObjectCustomisationCategoryData& category,
                                 bool includeRV) const;
    bool CanAffordRandomUnlock(const ObjectCustomisationCategoryData& category) const;
    bool CanAffordAnyRandomUnlock() const;
    // The category's current random-unlock price: its ladder at the saved count of random
    // unlocks, kept at the last entry; no price without a ladder.
    std::optional<std::int32_t> GetRandomUnlockPrice(
        const ObjectCustomisationCategoryData& category) const;
    // The affordable locked coin item of the highest price above 0 (the first of equal prices),
    // over the categories in the order they first appear in the item order; null when none.
    ItemPtr FindMostExpensiveAffordableItem() const;

    // Ownership.
    void PurchaseCustomisation(const ObjectCustomisationItemData& item, bool equip);
    void UnlockCustomisation(const ObjectCustomisationItemData& item, bool equip);
    void UnlockCustomisationWithClientID(const std::string& clientID, bool equip);
    void EquipCustomisation(const ObjectCustomisationItemData& item);
    void EquipCustomisationWithClientId(const std::string& clientID);
    void ToggleEquipped(const ObjectCustomisationItemData& item) { EquipCustomisation(item); }
    void SkipCustomisationWithClientID(const std::string& clientID);
    // Adds one to the category's count of random unlocks.
    void CountRandomUnlock(const ObjectCustomisationCategoryData& category);

    bool HasUnlockedAllProgressRewardItems() const override;
    const InventoryItemData* GetNextProgressRewardUnlock() const override;
    void UnlockItemWithClientId(const std::string& clientID, bool equip) override;
    void SkipItemWithClientId(const std::string& clientID) override;

    // The number of completed levels at which the item arrives as a progress reward (0 outside
    // the progress-reward list; ProgressRewardManager::NEVER when it never does).
    int GetUnlockLevel(const ObjectCustomisationItemData& item) const;
    // One randomly drawn item per category (several distinct ones for a multi-equip category).
    std::map<CategoryPtr, std::vector<ItemPtr>> GetRandomItems() const;

    // Reshapes categories and items from the remote settings (null: the group is absent; an
    // error is logged and nothing changes), then sets the inventory up again. Nothing happens
    // with local data.
    void ApplyRemoteSettings(const RemoteCustomisationSettings* settings);

    // The authored configuration, read before the wake.
    bool m_useLocalData = true;
    std::vector<CategoryPtr> m_categoryOrder;
    std::vector<ItemPtr> m_itemsOrder;
    bool m_showDefaultItems = false;
    bool m_equipAsSingleCategory = false;
    std::vector<ItemPtr> m_progressRewardList;

protected:
    // Takes the authored lists and builds the model (local data), or applies the remote
    // settings, then sets up the inventory.
    void Init() override;
    void OnDestroy() override;

private:
    void ReshapeFromRemote(const RemoteCustomisationSettings& settings);
    std::map<std::string, int> GetCategoryOrder() const;
    void SortData();
    void SetupInventory();
    void MigrateEquip(const std::string& clientID);
    void CheckSeenCustomisationInProgressReward();
    void OnGameSettingsUpdated();

    static inline RemoteSettingsSource s_remoteSettings;

    Grouping m_sortedItems;
    std::vector<CategoryPtr> m_rawListCategories;
    std::vector<ItemPtr> m_rawListItems;
    CategoryPtr m_tabToUse;
    bool m_forceTab = false;
    ItemInventory m_inventory;
    QvCore::Events::Subscription m_settingsUpdated;
};

}  // namespace QvGameplay
