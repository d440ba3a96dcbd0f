#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/utils/MonoSingleton.h"
#include "metagame/cosmetics/CosmeticData.h"
#include "metagame/inventory/ItemInventory.h"
#include "metagame/progressrewards/IProgressRewardable.h"

namespace QvGameplay {

// The remote group cosmeticSettings; an empty list stands for an absent one.
struct CosmeticOrderSettings {
    std::vector<std::string> cosmeticUnlockOrder;
    std::vector<std::string> cosmeticPurchasableOrder;
    std::vector<std::int32_t> cosmeticPurchasablePriceOrder;
};

// The cosmetics kit: an unlock order of cosmetics (rebuilt from the remote settings), of which the
// player owns some in an ItemInventory under m_subKey and has one equipped. The always-available
// (VIP) cosmetics are owned from the set-up on and join every rebuilt order. It hands out the next
// cosmetic as a progress reward or a prize. Main thread.
class CosmeticManager final : public QvCore::Utils::MonoSingleton<CosmeticManager>,
                              public IProgressRewardable {
    ENGINE_COMPONENT(CosmeticManager, "QvGameplay.CosmeticManager")
public:
    // Reads the remote group cosmeticSettings of the current settings document; nullopt when
    // the document has no gameplay group or no such group.
    using SettingsSource = std::function<std::optional<CosmeticOrderSettings>()>;
    static void SetSettingsSource(SettingsSource source) { s_settings = std::move(source); }

    CosmeticManager() = default;
    // The authored configuration.
    CosmeticManager(const CosmeticManager& other);
    static void Reflect(engine::TypeBuilder<CosmeticManager>& t);

    // The equipped cosmetic (the first equipped id), the default with none equipped.
    CosmeticPtr GetEquippedCosmetic() const;
    // The first cosmetic of the order with that id, else the default.
    CosmeticPtr GetCosmeticFromClientID(const std::string& clientID) const;
    // Leaves exactly that cosmetic equipped (when owned).
    void EquipCosmetic(const std::string& clientID);
    // An id of the order is unlocked and equipped (whatever `equip` says); others are logged.
    void UnlockCosmeticWithClientID(const std::string& clientID, bool equip);
    void SkipCosmeticWithClientID(const std::string& clientID);
    void LockCosmeticWithClientId(const std::string& clientID);
    bool HasUnlockedCosmetic(const std::string& clientID) const;
    bool HasSkippedCosmetic(const std::string& clientID) const;

    const std::vector<CosmeticPtr>& GetAllCosmetics() const { return m_cosmetics; }
    // The order, or its owned cosmetics followed by the always-available ones not yet listed.
    std::vector<CosmeticPtr> GetAllCosmeticsInGame(bool onlyIncludeUnlocked) const;
    // The order, or its owned or skipped cosmetics.
    std::vector<CosmeticPtr> GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked) const;
    // Position of the equipped cosmetic in those lists, -1 when absent.
    int GetIndexBasedOnCurrentEquipped(bool onlyIncludeUnlocked) const;
    int GetIndexBasedOnSkippableEquipped(bool onlyIncludeUnlocked) const;
    // The id at that position, position 0 outside the list; empty for an empty list.
    std::string ClientIDFromUnlockedIndex(int index, bool onlyIncludeUnlocked) const;
    std::string ClientIDFromUnlockedSkipIndex(int index, bool onlyIncludeUnlocked) const;
    // The owned cosmetic after the equipped one, wrapping to the first.
    std::string GetNextCosmeticID() const;
    CosmeticPtr GetNextCosmetic() const { return GetCosmeticFromClientID(GetNextCosmeticID()); }
    // Equips the next cosmetic beside the equipped ones.
    void CycleForwardsThroughCosmetics();
    // min(owned ids, cosmetics in the order).
    int NumberOfUnlocks() const;
    // Cosmetics in the order minus 1, at least 1.
    int NumberOfCosmetics() const;
    bool IsPurchasableOrNull(const std::string& clientID) const;
    // Every cosmetic of the order is owned or purchasable.
    bool HasUnlockedAllItemsInCosmeticOrder() const;
    // From "cosmetic_unlock_index" on, the first cosmetic of the order neither owned, skipped nor
    // purchasable (with ignoreAnyItemWithProgress, nor partly filled as a progress reward).
    CosmeticPtr GetNextUnlock(bool ignoreAnyItemWithProgress) const;

    bool HasUnlockedAllProgressRewardItems() const override;
    const InventoryItemData* GetNextProgressRewardUnlock() const override;
    void UnlockItemWithClientId(const std::string& clientID, bool equip) override;
    void SkipItemWithClientId(const std::string& clientID) override;

    const ItemInventory& Inventory() const { return m_itemInventory; }

    // Rebuilds the order from the remote settings (also on every settings update).
    void GameSettingsReceived();

    // The authored configuration, read at the wake.
    std::string m_subKey;
    std::vector<CosmeticPtr> m_cosmetics;
    std::vector<PurchasableCosmeticPtr> m_purchasableCosmetics;
    CosmeticPtr m_defaultCosmetic;
    std::vector<CosmeticPtr> m_VIPCosmetics;

protected:
    // Subscribes to settings updates, sets the inventory up (the default and the always-available
    // cosmetics owned) and reads the remote settings, so the kit is whole at first use.
    void Init() override;
    void OnDestroy() override;

private:
    void RebuildOrder(const std::vector<std::string>& unlockOrder);
    void AddPurchasables(const CosmeticOrderSettings& settings);
    void CheckSeenCosmetics();
    bool IsInOrder(const std::string& clientID) const;
    static int IndexOf(const std::vector<CosmeticPtr>& list, const CosmeticPtr& cosmetic);
    static std::string IdAt(const std::vector<CosmeticPtr>& list, int index);

    static inline SettingsSource s_settings;

    std::vector<CosmeticPtr> m_allCosmetics;
    ItemInventory m_itemInventory;
    QvCore::Events::Subscription m_settingsUpdated;
};

}  // namespace QvGameplay
