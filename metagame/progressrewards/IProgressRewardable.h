/*
 * Lets the progress-reward flow ask a shop for its next item, then unlock or skip that item by its
 * client id.
 */
#pragma once

#include <string>

namespace QvGameplay {

class InventoryItemData;

// A shop that hands out progress rewards.
class IProgressRewardable {
public:
    virtual ~IProgressRewardable() = default;
    virtual bool HasUnlockedAllProgressRewardItems() const = 0;
    // Callers take null to mean no item is left to fill.
    virtual const InventoryItemData* GetNextProgressRewardUnlock() const = 0;
    virtual void UnlockItemWithClientId(const std::string& clientID, bool equip) = 0;
    virtual void SkipItemWithClientId(const std::string& clientID) = 0;
};

}  // namespace QvGameplay
