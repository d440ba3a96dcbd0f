/*
 * Keeps a list of cosmetics in unlock order and answers what the player owns, wears and can get
 * next. Init sets up the inventory, then GameSettingsReceived reshapes the authored list to the
 * remote order and appends the items for sale; a settings update takes the same path again. Owned,
 * skipped and equipped state lives in m_itemInventory, keyed by clientID, while the list decides
 * which ids count, so many queries combine the two. Positions are worked out at the call, since an
 * update can reorder the list.
 */
#include "metagame/cosmetics/CosmeticManager.h"

#include <algorithm>

#include "core/events/GameSettingsEvents.h"
#include "core/facade/Vorlane.h"
#include "core/savedata/ProjectBuckets.h"
#include "engine/log/Log.h"

namespace QvGameplay {

// The inventory, m_allCosmetics and the subscription are left out: Init builds them for the copy.
CosmeticManager::CosmeticManager(const CosmeticManager& other)
    : MonoSingleton(other),
      m_subKey(other.m_subKey),
      m_cosmetics(other.m_cosmetics),
      m_purchasableCosmetics(other.m_purchasableCosmetics),
      m_defaultCosmetic(other.m_defaultCosmetic),
      m_VIPCosmetics(other.m_VIPCosmetics) {}

void CosmeticManager::Reflect(engine::TypeBuilder<CosmeticManager>& t) {
    t.Field("m_subKey", &CosmeticManager::m_subKey)
        .Field("m_cosmetics", &CosmeticManager::m_cosmetics)
        .Field("m_purchasableCosmetics", &CosmeticManager::m_purchasableCosmetics)
        .Field("m_defaultCosmetic", &CosmeticManager::m_defaultCosmetic)
        .Field("m_VIPCosmetics", &CosmeticManager::m_VIPCosmetics);
}

void CosmeticManager::Init() {
    // The handler captures this, so OnDestroy has to unsubscribe it.
    m_settingsUpdated = QvGameSettings::GameSettingsEvents::GameSettingsUpdated().Subscribe(
        [this] { GameSettingsReceived(); });
    // Kept aside before the first rebuild, because RebuildOrder overwrites m_cosmetics and needs
    // the full authored set again at the next update.
    m_allCosmetics = m_cosmetics;
    if (m_defaultCosmetic) {
        m_itemInventory.ConfigureSystem(*m_defaultCosmetic, m_subKey);
    } else {
        m_itemInventory.ConfigureSystem(std::vector<std::string>{}, m_subKey);
    }
    for (const CosmeticPtr& vip : m_VIPCosmetics) {
        if (vip) {
            m_itemInventory.UnlockItem(vip->clientID);
        }
    }
    // Comes last: RebuildOrder asks the inventory what is owned, so the unlocks above must already
    // be in place.
    GameSettingsReceived();
}

void CosmeticManager::OnDestroy() {
    QvGameSettings::GameSettingsEvents::GameSettingsUpdated().Unsubscribe(m_settingsUpdated);
    MonoSingleton::OnDestroy();
}

// Without a source or a settings group the present order stays. The unlock order goes first
// because RebuildOrder replaces the whole list and could drop purchasables appended before it.
void CosmeticManager::GameSettingsReceived() {
    const std::optional<CosmeticOrderSettings> settings = s_settings ? s_settings() : std::nullopt;
    if (!settings) {
        return;
    }
    if (!settings->cosmeticUnlockOrder.empty()) {
        RebuildOrder(settings->cosmeticUnlockOrder);
    }
    if (!settings->cosmeticPurchasableOrder.empty() &&
        !settings->cosmeticPurchasablePriceOrder.empty()) {
        AddPurchasables(*settings);
    }
}

// Takes the remote ids first, then the VIP cosmetics, then owned ones that the remote order leaves
// out, so these stay listed. With A, B, C, D authored, remote order C, A, VIP cosmetic V and D
// owned, the result is C, A, V, D; B is absent until a later order names it or it is owned.
// Unknown ids match nothing, and append refuses nulls and repeats.
void CosmeticManager::RebuildOrder(const std::vector<std::string>& unlockOrder) {
    std::vector<CosmeticPtr> order;
    const auto append = [&order](const CosmeticPtr& cosmetic) {
        if (cosmetic && IndexOf(order, cosmetic) < 0) {
            order.push_back(cosmetic);
        }
    };
    for (const std::string& clientID : unlockOrder) {
        for (const CosmeticPtr& cosmetic : m_allCosmetics) {
            if (cosmetic && cosmetic->clientID == clientID) {
                append(cosmetic);
            }
        }
    }
    std::for_each(m_VIPCosmetics.begin(), m_VIPCosmetics.end(), append);
    for (const CosmeticPtr& cosmetic : m_allCosmetics) {
        if (cosmetic && HasUnlockedCosmetic(cosmetic->clientID)) {
            append(cosmetic);
        }
    }
    m_cosmetics = std::move(order);
}

void CosmeticManager::AddPurchasables(const CosmeticOrderSettings& settings) {
    const std::vector<std::int32_t>& prices = settings.cosmeticPurchasablePriceOrder;
    std::vector<CosmeticPtr> collected;
    for (const std::string& clientID : settings.cosmeticPurchasableOrder) {
        for (std::size_t j = 0; j < m_purchasableCosmetics.size(); ++j) {
            const PurchasableCosmeticPtr& cosmetic = m_purchasableCosmetics[j];
            if (!cosmetic || cosmetic->clientID != clientID || IndexOf(collected, cosmetic) >= 0) {
                continue;
            }
            // A price list too short for this position keeps the authored price.
            if (j < prices.size()) {
                // Written into the shared data object, so other holders of the pointer see the new
                // price too.
                cosmetic->price = prices[j];
            }
            collected.push_back(cosmetic);
        }
    }
    // Items already listed keep their place, so repeated settings updates do not add them twice.
    for (const CosmeticPtr& cosmetic : collected) {
        if (IndexOf(m_cosmetics, cosmetic) < 0) {
            m_cosmetics.push_back(cosmetic);
        }
    }
}

// Compares pointers, not ids: two objects with the same clientID count as different entries.
int CosmeticManager::IndexOf(const std::vector<CosmeticPtr>& list, const CosmeticPtr& cosmetic) {
    const auto found = std::find(list.begin(), list.end(), cosmetic);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// An index outside the list becomes 0, which GetNextCosmeticID relies on to wrap: with 3 entries,
// index 3 gives the id of entry 0. A null entry gives an empty id.
std::string CosmeticManager::IdAt(const std::vector<CosmeticPtr>& list, int index) {
    if (list.empty()) {
        return {};
    }
    if (index < 0 || index >= static_cast<int>(list.size())) {
        index = 0;
    }
    const CosmeticPtr& cosmetic = list[static_cast<std::size_t>(index)];
    return cosmetic ? cosmetic->clientID : std::string();
}

bool CosmeticManager::IsInOrder(const std::string& clientID) const {
    return !clientID.empty() &&
           std::any_of(m_cosmetics.begin(), m_cosmetics.end(),
                       [&clientID](const CosmeticPtr& c) { return c && c->clientID == clientID; });
}

CosmeticPtr CosmeticManager::GetEquippedCosmetic() const {
    const std::vector<std::string>& equipped = m_itemInventory.GetEquippedItems();
    return equipped.empty() ? m_defaultCosmetic : GetCosmeticFromClientID(equipped.front());
}

// Because of the fallback, a non-null result does not prove that the id is in the order; IsInOrder
// answers that.
CosmeticPtr CosmeticManager::GetCosmeticFromClientID(const std::string& clientID) const {
    for (const CosmeticPtr& cosmetic : m_cosmetics) {
        if (cosmetic && cosmetic->clientID == clientID) {
            return cosmetic;
        }
    }
    return m_defaultCosmetic;
}

void CosmeticManager::EquipCosmetic(const std::string& clientID) {
    // Cleared first because GetEquippedCosmetic reads just the front of the equipped list, where
    // an older entry could otherwise remain.
    m_itemInventory.UnEquipAll();
    m_itemInventory.Equip(clientID);
}

void CosmeticManager::UnlockCosmeticWithClientID(const std::string& clientID, bool) {
    if (!IsInOrder(clientID)) {
        engine::Log::Write(engine::LogLevel::Error, clientID + "  is not a valid unlock id");
        return;
    }
    m_itemInventory.UnlockItem(clientID);
    EquipCosmetic(clientID);
    CheckSeenCosmetics();
}

void CosmeticManager::SkipCosmeticWithClientID(const std::string& clientID) {
    if (!IsInOrder(clientID)) {
        engine::Log::Write(engine::LogLevel::Error,
                           clientID + "  is not a valid client id to skip");
        return;
    }
    m_itemInventory.SkipItemWithClientID(clientID);
    CheckSeenCosmetics();
}

void CosmeticManager::LockCosmeticWithClientId(const std::string& clientID) {
    m_itemInventory.LockItemWithClientId(clientID);
}

bool CosmeticManager::HasUnlockedCosmetic(const std::string& clientID) const {
    return m_itemInventory.HasUnlockedItem(clientID);
}

bool CosmeticManager::HasSkippedCosmetic(const std::string& clientID) const {
    return m_itemInventory.HasSkippedItem(clientID);
}

// Starts a new round for skipped cosmetics once the inventory's seen count equals the length of
// the order, so that GetNextUnlock can offer them again. The loop needs the skip marks to pick the
// ids to remove, so ClearSkippedItems must follow it.
void CosmeticManager::CheckSeenCosmetics() {
    if (m_itemInventory.GetSeenItemsCount() != static_cast<int>(m_cosmetics.size())) {
        return;
    }
    for (const CosmeticPtr& cosmetic : m_cosmetics) {
        if (cosmetic && HasSkippedCosmetic(cosmetic->clientID)) {
            m_itemInventory.RemoveFromSeenItems(cosmetic->clientID);
        }
    }
    m_itemInventory.ClearSkippedItems();
}

std::vector<CosmeticPtr> CosmeticManager::GetAllCosmeticsInGame(bool onlyIncludeUnlocked) const {
    if (!onlyIncludeUnlocked) {
        return m_cosmetics;
    }
    std::vector<CosmeticPtr> owned;
    for (const CosmeticPtr& cosmetic : m_cosmetics) {
        if (cosmetic && HasUnlockedCosmetic(cosmetic->clientID)) {
            owned.push_back(cosmetic);
        }
    }
    for (const CosmeticPtr& vip : m_VIPCosmetics) {
        if (vip && IndexOf(owned, vip) < 0) {
            owned.push_back(vip);
        }
    }
    return owned;
}

std::vector<CosmeticPtr> CosmeticManager::GetAllSkippableCosmeticsInGame(
    bool onlyIncludeUnlocked) const {
    if (!onlyIncludeUnlocked) {
        return m_cosmetics;
    }
    std::vector<CosmeticPtr> reached;
    for (const CosmeticPtr& cosmetic : m_cosmetics) {
        if (cosmetic &&
            (HasUnlockedCosmetic(cosmetic->clientID) || HasSkippedCosmetic(cosmetic->clientID))) {
            reached.push_back(cosmetic);
        }
    }
    return reached;
}

int CosmeticManager::GetIndexBasedOnCurrentEquipped(bool onlyIncludeUnlocked) const {
    return IndexOf(GetAllCosmeticsInGame(onlyIncludeUnlocked), GetEquippedCosmetic());
}

int CosmeticManager::GetIndexBasedOnSkippableEquipped(bool onlyIncludeUnlocked) const {
    return IndexOf(GetAllSkippableCosmeticsInGame(onlyIncludeUnlocked), GetEquippedCosmetic());
}

std::string CosmeticManager::ClientIDFromUnlockedIndex(int index, bool onlyIncludeUnlocked) const {
    return IdAt(GetAllCosmeticsInGame(onlyIncludeUnlocked), index);
}

std::string CosmeticManager::ClientIDFromUnlockedSkipIndex(int index,
                                                           bool onlyIncludeUnlocked) const {
    return IdAt(GetAllSkippableCosmeticsInGame(onlyIncludeUnlocked), index);
}

// The candidate is a position in the owned list, while the check uses the length of the order;
// IdAt covers the gap. With 5 in the order, 3 owned and the third equipped, the candidate 3 passes
// the check and IdAt turns it into 0. An equipped cosmetic missing from the list gives -1 + 1 = 0,
// the first entry.
std::string CosmeticManager::GetNextCosmeticID() const {
    int candidate = GetIndexBasedOnCurrentEquipped(true) + 1;
    if (candidate > static_cast<int>(m_cosmetics.size()) - 1) {
        candidate = 0;
    }
    return ClientIDFromUnlockedIndex(candidate, true);
}

void CosmeticManager::CycleForwardsThroughCosmetics() {
    m_itemInventory.Equip(GetNextCosmeticID());
}

// The inventory can hold ids that are not in the order, such as an unlisted default, so the count
// is capped: 6 owned with 5 listed gives 5.
int CosmeticManager::NumberOfUnlocks() const {
    return std::min(m_itemInventory.NumberOfItemsUnlocked(), static_cast<int>(m_cosmetics.size()));
}

int CosmeticManager::NumberOfCosmetics() const {
    return std::max(static_cast<int>(m_cosmetics.size()) - 1, 1);
}

// An id outside the order is judged by the default cosmetic, and the null case arises when there
// is no default either.
bool CosmeticManager::IsPurchasableOrNull(const std::string& clientID) const {
    const CosmeticPtr cosmetic = GetCosmeticFromClientID(clientID);
    return !cosmetic ||
           std::any_of(m_purchasableCosmetics.begin(), m_purchasableCosmetics.end(),
                       [&cosmetic](const PurchasableCosmeticPtr& p) { return p == cosmetic; });
}

// Skipped cosmetics do not count as done, so this can be false while GetNextUnlock returns null.
// An empty order gives true.
bool CosmeticManager::HasUnlockedAllItemsInCosmeticOrder() const {
    return std::all_of(m_cosmetics.begin(), m_cosmetics.end(), [this](const CosmeticPtr& c) {
        return !c || HasUnlockedCosmetic(c->clientID) || IsPurchasableOrNull(c->clientID);
    });
}

CosmeticPtr CosmeticManager::GetNextUnlock(bool ignoreAnyItemWithProgress) const {
    using Keys = BucketGameplaySubmodule;
    // With index 2, order A, B, C, D and C owned, the search returns D and does not consider A or
    // B. A negative index is raised to 0 before the cast to size_t would make it huge; one past
    // the end yields null.
    const int start = std::max(Vorlane::GetInt(Keys::COSMETIC_UNLOCK_INDEX), 0);
    for (std::size_t n = static_cast<std::size_t>(start); n < m_cosmetics.size(); ++n) {
        const CosmeticPtr& cosmetic = m_cosmetics[n];
        if (!cosmetic || HasUnlockedCosmetic(cosmetic->clientID) ||
            HasSkippedCosmetic(cosmetic->clientID) || IsPurchasableOrNull(cosmetic->clientID)) {
            continue;
        }
        if (ignoreAnyItemWithProgress && Vorlane::GetFloat(Keys::PROGRESS_REWARD_CURRENT_PERCENT,
                                                           0.0f, cosmetic->clientID) > 0.0f) {
            continue;
        }
        return cosmetic;
    }
    return nullptr;
}

bool CosmeticManager::HasUnlockedAllProgressRewardItems() const {
    return HasUnlockedAllItemsInCosmeticOrder();
}

const InventoryItemData* CosmeticManager::GetNextProgressRewardUnlock() const {
    // The raw pointer outlives the temporary shared_ptr because m_cosmetics also holds the object;
    // the caller does not own it.
    return GetNextUnlock(false).get();
}

void CosmeticManager::UnlockItemWithClientId(const std::string& clientID, bool equip) {
    UnlockCosmeticWithClientID(clientID, equip);
}

void CosmeticManager::SkipItemWithClientId(const std::string& clientID) {
    SkipCosmeticWithClientID(clientID);
}

}  // namespace QvGameplay
