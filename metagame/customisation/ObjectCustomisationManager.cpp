/*
 * Runs the customisation shop: which items exist, their order and price, what is owned and
 * equipped, and which progress reward comes next. Init snapshots the configured lists, then either
 * uses them as they are or lets remote settings reshape them; both paths end in SetupInventory.
 * Lookups by id search the snapshot, while shop pages read m_sortedItems, which SortData derives
 * from m_itemsOrder. Unlocks and equips go to m_inventory first and are announced through
 * ObjectCustomisationEvents afterwards, so listeners that query the manager see the new state.
 */
#include "metagame/customisation/ObjectCustomisationManager.h"

#include <algorithm>

#include "core/events/GameSettingsEvents.h"
#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "core/savedata/ProjectBuckets.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "metagame/bank/BaseBank.h"
#include "metagame/customisation/ObjectCustomisationEvents.h"
#include "metagame/customisation/ShopCosmeticAnalytics.h"
#include "metagame/progressrewards/ProgressRewardManager.h"

namespace QvGameplay {
namespace {

using Keys = BucketGameplaySubmodule;

// Compares addresses, not ids: a different asset carrying the same clientID does not count as
// contained.
bool Contains(const std::vector<ItemPtr>& items, const ObjectCustomisationItemData& item) {
    return std::any_of(items.begin(), items.end(),
                       [&item](const ItemPtr& entry) { return entry.get() == &item; });
}

// Without a bank nothing is affordable, whatever the price.
bool CanBankAfford(std::int64_t price) {
    const BaseBank* bank = BaseBank::Instance();
    return bank && bank->CanAfford(price);
}

// Linear search that skips null entries; if two entries share an id, the earlier one wins.
template <class T>
std::shared_ptr<T> FindById(const std::vector<std::shared_ptr<T>>& list,
                            const std::string& clientID) {
    for (const std::shared_ptr<T>& entry : list) {
        if (entry && entry->clientID == clientID) {
            return entry;
        }
    }
    return nullptr;
}

}  // namespace

// Copies the configured fields only. The snapshots, grouping, inventory and settings subscription
// start fresh and are filled by Init, so two instances don't share a subscription handle.
ObjectCustomisationManager::ObjectCustomisationManager(const ObjectCustomisationManager& other)
    : MonoSingleton(other),
      m_useLocalData(other.m_useLocalData),
      m_categoryOrder(other.m_categoryOrder),
      m_itemsOrder(other.m_itemsOrder),
      m_showDefaultItems(other.m_showDefaultItems),
      m_equipAsSingleCategory(other.m_equipAsSingleCategory),
      m_progressRewardList(other.m_progressRewardList) {}

void ObjectCustomisationManager::Reflect(engine::TypeBuilder<ObjectCustomisationManager>& t) {
    t.Field("m_useLocalData", &ObjectCustomisationManager::m_useLocalData)
        .Field("m_categoryOrder", &ObjectCustomisationManager::m_categoryOrder)
        .Field("m_itemsOrder", &ObjectCustomisationManager::m_itemsOrder)
        .Field("m_showDefaultItems", &ObjectCustomisationManager::m_showDefaultItems)
        .Field("m_equipAsSingleCategory", &ObjectCustomisationManager::m_equipAsSingleCategory)
        .Field("m_progressRewardList", &ObjectCustomisationManager::m_progressRewardList);
}

// The source is called on each settings update in remote mode, including the one Init makes. If it
// is set after Init, the configured lists stay in use until the next update.
void ObjectCustomisationManager::SetRemoteSettingsSource(RemoteSettingsSource source) {
    s_remoteSettings = std::move(source);
}

// The snapshots must be taken before any reshaping, because ReshapeFromRemote replaces
// m_categoryOrder and m_itemsOrder. A category or item left out by one update can then still be
// found and brought back by a later one.
void ObjectCustomisationManager::Init() {
    m_rawListCategories = m_categoryOrder;
    m_rawListItems = m_itemsOrder;
    if (m_useLocalData) {
        // A reward that is not sold in the shop must still be found by FindItem, otherwise
        // unlocking or skipping it would be rejected as an invalid id. It joins the lookup list
        // only, not m_itemsOrder.
        for (const ItemPtr& reward : m_progressRewardList) {
            if (reward && !Contains(m_rawListItems, *reward)) {
                m_rawListItems.push_back(reward);
            }
        }
    }
    m_settingsUpdated = QvGameSettings::GameSettingsEvents::GameSettingsUpdated().Subscribe(
        [this] { OnGameSettingsUpdated(); });
    // The model is ready at first use, so that what is configured in the same frame (the
    // in-world objects) sees the saved state.
    if (m_useLocalData) {
        SortData();
        SetupInventory();
    } else {
        OnGameSettingsUpdated();
    }
}

void ObjectCustomisationManager::OnDestroy() {
    // The handler captures this, so it must be gone before the manager is.
    QvGameSettings::GameSettingsEvents::GameSettingsUpdated().Unsubscribe(m_settingsUpdated);
    MonoSingleton::OnDestroy();
}

// Local data has nothing to fetch, so only the inventory is set up again. In remote mode a missing
// source and a source without settings both reach ApplyRemoteSettings as null.
void ObjectCustomisationManager::OnGameSettingsUpdated() {
    if (m_useLocalData) {
        SetupInventory();
        return;
    }
    const std::optional<RemoteCustomisationSettings> remote =
        s_remoteSettings ? s_remoteSettings() : std::nullopt;
    ApplyRemoteSettings(remote ? &*remote : nullptr);
}

// Null settings are logged and leave the current lists alone, but the inventory is still set up so
// that the shop works with what it has. The settings are read during the call and the pointer is
// not kept.
void ObjectCustomisationManager::ApplyRemoteSettings(const RemoteCustomisationSettings* settings) {
    if (m_useLocalData) {
        return;
    }
    if (!settings) {
        engine::Log::Error("Object customisation settings are null");
    } else {
        ReshapeFromRemote(*settings);
    }
    SetupInventory();
}

// Rebuilds the shop in the order of the settings. Ids with no local counterpart are logged and
// left out, and an unknown category takes its whole item list with it. Local categories and items
// that the settings don't mention drop out of the shop but remain in the snapshots.
void ObjectCustomisationManager::ReshapeFromRemote(const RemoteCustomisationSettings& settings) {
    std::vector<CategoryPtr> categories;
    std::vector<ItemPtr> items;
    for (const RemoteCustomisationCategory& remote : settings.categoryData) {
        const CategoryPtr category = FindById(m_rawListCategories, remote.clientID);
        if (!category) {
            engine::Log::Error(remote.clientID + " doesn't match any local category");
            continue;
        }
        category->randomUnlockPrices = remote.randomUnlockPrices;
        for (const RemoteCustomisationItem& remoteItem : remote.itemData) {
            const ItemPtr item = FindById(m_rawListItems, remoteItem.clientID);
            if (!item) {
                engine::Log::Error(remoteItem.clientID + " doesn't match any local item");
                continue;
            }
            // Written into the shared item itself, so whoever holds this ItemPtr sees the new
            // values as well.
            item->price = remoteItem.price;
            item->isDefault = remoteItem.isDefault;
            item->isRewardVideo = remoteItem.isRewardVideo;
            item->isRandomUnlock = remoteItem.isRandomUnlock;
            item->category = category;
            items.push_back(item);
        }
        categories.push_back(category);
    }
    m_categoryOrder = std::move(categories);
    m_itemsOrder = std::move(items);
    const std::map<std::string, int> order = GetCategoryOrder();
    // A category missing from the order map gives -1, which puts its items ahead of those at
    // position 0.
    const auto position = [&order](const ItemPtr& item) {
        const auto found = order.find(item->CategoryID());
        return found == order.end() ? -1 : found->second;
    };
    // The sort is stable so that items of one category keep the order in which the settings listed
    // them.
    std::stable_sort(
        m_itemsOrder.begin(), m_itemsOrder.end(),
        [&position](const ItemPtr& a, const ItemPtr& b) { return position(a) < position(b); });
    // Regroups at once, as m_sortedItems still reflects the previous m_itemsOrder.
    SortData();
    m_progressRewardList.clear();
    if (settings.progressRewardList) {
        for (const std::string& id : *settings.progressRewardList) {
            if (ItemPtr item = FindItem(id)) {
                m_progressRewardList.push_back(std::move(item));
            }
        }
    }
}

// Maps each category id to its tab position. Entries that are null or lack an id take no position:
// A, null, B gives A 0 and B 1. A repeated id keeps its first position but still uses one up: A,
// A, B gives A 0 and B 2.
std::map<std::string, int> ObjectCustomisationManager::GetCategoryOrder() const {
    std::map<std::string, int> order;
    int position = 0;
    for (const CategoryPtr& category : m_categoryOrder) {
        if (!category || category->clientID.empty()) {
            engine::Log::Error("One category data is missing the client ID");
            continue;
        }
        if (!order.emplace(category->clientID, position).second) {
            engine::Log::Error("Dupped category " + category->clientID);
        }
        ++position;
    }
    return order;
}

// Groups items by category pointer, with the groups in order of first appearance. Items A1, B1, A2
// become A with A1 and A2, then B with B1. Items without a category share one group under a null
// key, which GetDataForCategory skips. Must be run again whenever m_itemsOrder changes.
void ObjectCustomisationManager::SortData() {
    m_sortedItems.clear();
    for (const ItemPtr& item : m_itemsOrder) {
        if (!item) {
            continue;
        }
        auto group =
            std::find_if(m_sortedItems.begin(), m_sortedItems.end(),
                         [&item](const auto& entry) { return entry.first == item->category; });
        if (group == m_sortedItems.end()) {
            m_sortedItems.emplace_back(item->category, std::vector<ItemPtr>{});
            group = std::prev(m_sortedItems.end());
        }
        group->second.push_back(item);
    }
}

// Configures the inventory with the default items, then moves ownership and equips saved per
// category into it. It reads m_itemsOrder and m_categoryOrder, so it has to come after any
// reshaping. It runs again on later settings updates.
void ObjectCustomisationManager::SetupInventory() {
    std::vector<std::string> defaults;
    for (const ItemPtr& item : m_itemsOrder) {
        if (item && item->isDefault) {
            defaults.push_back(item->clientID);
        }
    }
    m_inventory.ConfigureSystem(defaults, OBJECT_CUSTOMISATION_INVENTORY_ID);
    QvCore::Facade::CoreAccess& core = QvCore::Umbrella::Core();
    for (const CategoryPtr& category : m_categoryOrder) {
        if (!category) {
            continue;
        }
        // Owned first, so that the old equips find their items unlocked; equips follow the
        // category's rule (a single-equip category keeps the old choice alone).
        for (const std::string& id : Vorlane::GetList<std::string>(
                 Keys::OBJECT_CUSTOMISATION_ITEMS_UNLOCKED, category->clientID)) {
            m_inventory.UnlockItem(id);
        }
        // Removing the key makes the move happen once. If the equip list below stayed too, the
        // next settings update would apply the old choice over what the player has equipped since.
        core.DeleteKey(Keys::OBJECT_CUSTOMISATION_ITEMS_UNLOCKED, category->clientID);
        for (const std::string& id : Vorlane::GetList<std::string>(
                 Keys::OBJECT_CUSTOMISATION_ITEMS_EQUIPPED, category->clientID)) {
            MigrateEquip(id);
        }
        core.DeleteKey(Keys::OBJECT_CUSTOMISATION_ITEMS_EQUIPPED, category->clientID);
    }
}

// Ignores ids that have no local item or are not unlocked. The direct Equip call raises no equip
// event, while the other branch does so through EquipCustomisation.
void ObjectCustomisationManager::MigrateEquip(const std::string& clientID) {
    const ItemPtr item = FindItem(clientID);
    if (!item || !m_inventory.HasUnlockedItem(clientID)) {
        return;
    }
    // A multi-equip category would toggle an item already equipped off.
    if (!m_equipAsSingleCategory && IsItemMultiEquip(*item)) {
        m_inventory.Equip(clientID);
    } else {
        EquipCustomisation(*item);
    }
}

void ObjectCustomisationManager::SetTabToUse(CategoryPtr category, bool force) {
    m_tabToUse = std::move(category);
    m_forceTab = force;
}

// Matches groups by client id rather than pointer and keeps shop order. Default items are left out
// unless m_showDefaultItems is set, and GetLockedItems inherits that filter.
std::vector<ItemPtr> ObjectCustomisationManager::GetDataForCategory(
    const ObjectCustomisationCategoryData& category) const {
    std::vector<ItemPtr> shown;
    for (const auto& [groupCategory, items] : m_sortedItems) {
        if (!groupCategory || groupCategory->clientID != category.clientID) {
            continue;
        }
        for (const ItemPtr& item : items) {
            if (m_showDefaultItems || !item->isDefault) {
                shown.push_back(item);
            }
        }
    }
    return shown;
}

std::vector<ItemPtr> ObjectCustomisationManager::GetLockedItems(
    const ObjectCustomisationCategoryData& category) const {
    std::vector<ItemPtr> locked = GetDataForCategory(category);
    std::erase_if(locked, [this](const ItemPtr& item) {
        return m_inventory.HasUnlockedItem(item->clientID);
    });
    return locked;
}

ItemPtr ObjectCustomisationManager::FindItem(const std::string& clientID) const {
    return FindById(m_rawListItems, clientID);
}

CategoryPtr ObjectCustomisationManager::FindCategory(const std::string& clientID) const {
    return FindById(m_rawListCategories, clientID);
}

// The position is the raw index in m_categoryOrder, so null entries count here, unlike in
// GetCategoryOrder. It returns -1 for a category that is not in the list.
int ObjectCustomisationManager::GetIndexOfCategory(
    const ObjectCustomisationCategoryData& category) const {
    for (std::size_t i = 0; i < m_categoryOrder.size(); ++i) {
        if (m_categoryOrder[i].get() == &category) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An unknown id costs BACK_UP_COST instead of failing, and CanAfford then tests the bank against
// that price.
std::int32_t ObjectCustomisationManager::GetPrice(const std::string& clientID) const {
    const ItemPtr item = FindItem(clientID);
    return item ? item->price : BACK_UP_COST;
}

bool ObjectCustomisationManager::IsVideoReward(const std::string& clientID) const {
    const ItemPtr item = FindItem(clientID);
    return item && item->isRewardVideo;
}

bool ObjectCustomisationManager::IsItemMultiEquip(const ObjectCustomisationItemData& item) const {
    return item.category && item.category->multiEquipInSameCategory;
}

bool ObjectCustomisationManager::IsProgressReward(const ObjectCustomisationItemData& item) const {
    return Contains(m_progressRewardList, item);
}

bool ObjectCustomisationManager::IsProgressRewardSkipped(
    const ObjectCustomisationItemData& item) const {
    return m_inventory.HasSkippedItem(item.clientID);
}

bool ObjectCustomisationManager::HasUnlocked(const std::string& clientID) const {
    return m_inventory.HasUnlockedItem(clientID);
}

engine::UiSpritePtr ObjectCustomisationManager::GetItemDisplayImage(
    const std::string& clientID) const {
    const ItemPtr item = FindItem(clientID);
    return item ? item->displayImage : nullptr;
}

const std::vector<std::string>& ObjectCustomisationManager::GetEquippedItemsClientIDs() const {
    return m_inventory.GetEquippedItems();
}

// An equipped id without a local item yields a null entry, so callers must check each pointer.
std::vector<ItemPtr> ObjectCustomisationManager::GetEquippedItems() const {
    std::vector<ItemPtr> items;
    for (const std::string& id : m_inventory.GetEquippedItems()) {
        if (!id.empty()) {
            items.push_back(FindItem(id));
        }
    }
    return items;
}

// For a video item the bank is not asked: the answer is simply whether the caller counts rewarded
// videos.
bool ObjectCustomisationManager::CanAfford(const std::string& clientID, bool includeRV) const {
    if (IsVideoReward(clientID)) {
        return includeRV;
    }
    return CanBankAfford(GetPrice(clientID));
}

bool ObjectCustomisationManager::CanAffordAnyItem(bool includeRV) const {
    return std::any_of(m_itemsOrder.begin(), m_itemsOrder.end(), [&](const ItemPtr& item) {
        return item && !HasUnlocked(item->clientID) && CanAfford(item->clientID, includeRV) &&
               !IsProgressReward(*item);
    });
}

bool ObjectCustomisationManager::CanAffordItemInCategory(
    const ObjectCustomisationCategoryData& category, bool includeRV) const {
    for (const ItemPtr& item : GetDataForCategory(category)) {
        const bool locked = !HasUnlocked(item->clientID);
        if (item->isRewardVideo && locked && includeRV) {
            return true;
        }
        if (locked && !item->isRewardVideo && CanAfford(item->clientID, includeRV) &&
            !IsProgressReward(*item)) {
            return true;
        }
    }
    return false;
}

// The saved count of random unlocks is the index into the price ladder, clamped to its ends. With
// prices 100, 200, 300, a count of 0 gives 100, 1 gives 200, and 5 is clamped to index 2 and gives
// 300. An empty ladder has no price, and returning early also keeps the clamp's upper bound from
// being -1.
std::optional<std::int32_t> ObjectCustomisationManager::GetRandomUnlockPrice(
    const ObjectCustomisationCategoryData& category) const {
    const std::vector<std::int32_t>& prices = category.randomUnlockPrices;
    if (prices.empty()) {
        return std::nullopt;
    }
    const int done =
        Vorlane::GetInt(Keys::OBJECT_CUSTOMISATION_RANDOM_UNLOCK_INDEX, 0, category.clientID);
    const int last = static_cast<int>(prices.size()) - 1;
    return prices[static_cast<std::size_t>(std::clamp(done, 0, last))];
}

// Money alone is not enough: the category must still have a locked random-unlock item to hand out.
bool ObjectCustomisationManager::CanAffordRandomUnlock(
    const ObjectCustomisationCategoryData& category) const {
    const std::optional<std::int32_t> price = GetRandomUnlockPrice(category);
    if (!price || !CanBankAfford(*price)) {
        return false;
    }
    return std::any_of(m_itemsOrder.begin(), m_itemsOrder.end(), [&](const ItemPtr& item) {
        return item && item->CategoryID() == category.clientID && item->isRandomUnlock &&
               !HasUnlocked(item->clientID);
    });
}

bool ObjectCustomisationManager::CanAffordAnyRandomUnlock() const {
    return std::any_of(m_categoryOrder.begin(), m_categoryOrder.end(),
                       [this](const CategoryPtr& category) {
                           return category && CanAffordRandomUnlock(*category);
                       });
}

ItemPtr ObjectCustomisationManager::FindMostExpensiveAffordableItem() const {
    // A free item (a random-unlock one) is never the most expensive.
    ItemPtr best;
    std::int32_t bestPrice = 0;
    for (const auto& [category, items] : m_sortedItems) {
        if (!category) {
            continue;
        }
        for (const ItemPtr& item : GetLockedItems(*category)) {
            if (item->isRewardVideo || IsProgressReward(*item)) {
                continue;
            }
            // The strict comparison keeps the earlier item on a tie. With prices 50, 200, 500, 200
            // and 500 out of reach, the first 200 is returned. If nothing qualifies, the result is
            // null.
            if (item->price > bestPrice && CanBankAfford(item->price)) {
                best = item;
                bestPrice = item->price;
            }
        }
    }
    return best;
}

// The purchase event comes last, so its listeners find the item unlocked. With equip set, the
// equip event has already been raised by then.
void ObjectCustomisationManager::PurchaseCustomisation(const ObjectCustomisationItemData& item,
                                                       bool equip) {
    UnlockCustomisation(item, equip);
    ObjectCustomisationEvents::SendItemPurchased(item);
}

// Unlocks the item and then reports it with the bank's balance, or 0 when there is no bank. The
// bank is only read here, so the balance reported is the one held at this moment.
void ObjectCustomisationManager::UnlockCustomisation(const ObjectCustomisationItemData& item,
                                                     bool equip) {
    UnlockCustomisationWithClientID(item.clientID, equip);
    const BaseBank* bank = BaseBank::Instance();
    const std::int64_t balance = bank ? bank->Money() : 0;
    ShopCosmeticAnalytics analytics(item.clientID, item.CategoryID(), item.price,
                                    static_cast<std::int32_t>(balance), item.isRewardVideo,
                                    item.isRandomUnlock);
    analytics.Close();
}

// The single path by which an unlock request reaches the inventory. The item must be unlocked
// before it is equipped, and the seen check comes last so that it counts this unlock.
void ObjectCustomisationManager::UnlockCustomisationWithClientID(const std::string& clientID,
                                                                 bool equip) {
    const ItemPtr item = clientID.empty() ? nullptr : FindItem(clientID);
    if (!item) {
        engine::Log::Error(clientID + "  is not a valid unlock id");
        return;
    }
    m_inventory.UnlockItem(clientID);
    if (equip) {
        EquipCustomisation(*item);
    }
    CheckSeenCustomisationInProgressReward();
}

// Applies one of three rules. With m_equipAsSingleCategory the item replaces everything equipped.
// In a multi-equip category it toggles: a second call for the same item takes it off. Otherwise it
// replaces the equipped items of its own category and leaves other categories alone.
void ObjectCustomisationManager::EquipCustomisation(const ObjectCustomisationItemData& item) {
    if (item.clientID.empty()) {
        return;
    }
    if (m_equipAsSingleCategory) {
        m_inventory.UnEquipAll();
        m_inventory.Equip(item.clientID);
    } else if (IsItemMultiEquip(item)) {
        if (m_inventory.HasEquippedItem(item.clientID)) {
            m_inventory.UnEquip(item.clientID);
        } else {
            m_inventory.Equip(item.clientID);
        }
    } else {
        // Clears the whole category, this item included, before equipping, so a repeated call
        // leaves it equipped instead of toggling it.
        for (const ItemPtr& other : m_itemsOrder) {
            if (other && other->CategoryID() == item.CategoryID()) {
                m_inventory.UnEquip(other->clientID);
            }
        }
        m_inventory.Equip(item.clientID);
    }
    // Sent after the inventory has changed, because in-world items read the equipped list from
    // their handlers. A toggle that takes the item off sends it too.
    ObjectCustomisationEvents::SendItemEquipped(item);
}

void ObjectCustomisationManager::EquipCustomisationWithClientId(const std::string& clientID) {
    if (const ItemPtr item = FindItem(clientID)) {
        EquipCustomisation(*item);
    }
}

void ObjectCustomisationManager::SkipCustomisationWithClientID(const std::string& clientID) {
    if (clientID.empty() || !FindItem(clientID)) {
        engine::Log::Error(clientID + "  is not a valid client id to skip");
        return;
    }
    m_inventory.SkipItemWithClientID(clientID);
    CheckSeenCustomisationInProgressReward();
}

// Advances the count that GetRandomUnlockPrice reads, moving the category to its next price.
void ObjectCustomisationManager::CountRandomUnlock(
    const ObjectCustomisationCategoryData& category) {
    Vorlane::IncrementAndSetInt(Keys::OBJECT_CUSTOMISATION_RANDOM_UNLOCK_INDEX, 0,
                                category.clientID);
}

// Starts a new round once the number of seen items equals the number of progress rewards. Skipped
// rewards are taken out of the seen items and their skip marks cleared, so
// GetNextProgressRewardUnlock can offer them again. With three rewards, two unlocked and one
// skipped, a seen count of 3 brings the skipped one back.
void ObjectCustomisationManager::CheckSeenCustomisationInProgressReward() {
    if (m_inventory.GetSeenItemsCount() != static_cast<int>(m_progressRewardList.size())) {
        return;
    }
    for (const ItemPtr& reward : m_progressRewardList) {
        if (reward && m_inventory.HasSkippedItem(reward->clientID)) {
            m_inventory.RemoveFromSeenItems(reward->clientID);
        }
    }
    // Must follow the loop, which relies on the skip marks to pick what to remove.
    m_inventory.ClearSkippedItems();
}

// Null entries count as unlocked, and an empty list gives true.
bool ObjectCustomisationManager::HasUnlockedAllProgressRewardItems() const {
    return std::all_of(
        m_progressRewardList.begin(), m_progressRewardList.end(),
        [this](const ItemPtr& item) { return !item || HasUnlocked(item->clientID); });
}

// Returns the first reward in list order that is not equipped, unlocked or skipped, or null when
// none is left. The pointer is borrowed from the manager's lists and must not be deleted.
const InventoryItemData* ObjectCustomisationManager::GetNextProgressRewardUnlock() const {
    for (const ItemPtr& item : m_progressRewardList) {
        if (item && !m_inventory.HasEquippedItem(item->clientID) &&
            !m_inventory.HasUnlockedItem(item->clientID) &&
            !m_inventory.HasSkippedItem(item->clientID)) {
            return item.get();
        }
    }
    return nullptr;
}

void ObjectCustomisationManager::UnlockItemWithClientId(const std::string& clientID, bool equip) {
    UnlockCustomisationWithClientID(clientID, equip);
}

void ObjectCustomisationManager::SkipItemWithClientId(const std::string& clientID) {
    SkipCustomisationWithClientID(clientID);
}

// The reward's place in the list decides its level. An item that is no progress reward is passed
// on as index -1, and without a reward manager the answer is NEVER.
int ObjectCustomisationManager::GetUnlockLevel(const ObjectCustomisationItemData& item) const {
    int index = -1;
    for (std::size_t i = 0; i < m_progressRewardList.size(); ++i) {
        if (m_progressRewardList[i].get() == &item) {
            index = static_cast<int>(i);
            break;
        }
    }
    const ProgressRewardManager* rewards = ProgressRewardManager::Instance();
    return rewards ? rewards->GetUnlockByIndex(index) : ProgressRewardManager::NEVER;
}

// Draws from all grouped items, locked and default ones included, and changes neither the
// inventory nor the groups.
std::map<CategoryPtr, std::vector<ItemPtr>> ObjectCustomisationManager::GetRandomItems() const {
    std::map<CategoryPtr, std::vector<ItemPtr>> drawn;
    for (const auto& [category, items] : m_sortedItems) {
        if (items.empty()) {
            continue;
        }
        // A multi-equip category gets a random number of items, which can be zero; any other group
        // gets one.
        const int count = category && category->multiEquipInSameCategory
                              ? engine::Random::Range(0, static_cast<int>(items.size()))
                              : 1;
        std::vector<ItemPtr> pool = items;
        // Taking the entry before drawing means a category that draws zero items is still in the
        // result, with an empty list.
        std::vector<ItemPtr>& chosen = drawn[category];
        for (int i = 0; i < count && !pool.empty(); ++i) {
            // The pick is used directly as an index, so the upper bound has to be exclusive.
            // Removing it from the copied pool prevents the same entry from being drawn twice.
            const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
            chosen.push_back(pool[static_cast<std::size_t>(pick)]);
            pool.erase(pool.begin() + pick);
        }
    }
    return drawn;
}

}  // namespace QvGameplay
