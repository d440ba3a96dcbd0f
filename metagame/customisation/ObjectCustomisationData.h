#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/DataAsset.h"
#include "engine/resource/SharedResourceCodec.h"
#include "engine/ui/UiTexture.h"
#include "metagame/inventory/InventoryItemData.h"

namespace QvGameplay {

// One category of the customisation shop (a tab of its page).
class ObjectCustomisationCategoryData final : public engine::DataAsset {
    ENGINE_DATA_ASSET(ObjectCustomisationCategoryData, "QvGameplay.ObjectCustomisationCategoryData")
public:
    ObjectCustomisationCategoryData() = default;

    std::string clientID;
    engine::UiSpritePtr displayImage;
    // Localisation key of the tab title.
    std::string displayText;
    // Several items of the category may be equipped at once.
    bool multiEquipInSameCategory = false;
    // The price of the category's first, second ... random unlock; the last one stays.
    std::vector<std::int32_t> randomUnlockPrices;

    static void Reflect(engine::TypeBuilder<ObjectCustomisationCategoryData>& t) {
        t.Field("clientID", &ObjectCustomisationCategoryData::clientID)
            .Field("displayImage", &ObjectCustomisationCategoryData::displayImage)
            .Field("displayText", &ObjectCustomisationCategoryData::displayText)
            .Field("multiEquipInSameCategory",
                   &ObjectCustomisationCategoryData::multiEquipInSameCategory)
            .Field("randomUnlockPrices", &ObjectCustomisationCategoryData::randomUnlockPrices);
    }
};

// One item of the customisation shop.
class ObjectCustomisationItemData final : public InventoryItemData {
    ENGINE_DATA_ASSET(ObjectCustomisationItemData, "QvGameplay.ObjectCustomisationItemData")
public:
    ObjectCustomisationItemData() = default;

    std::shared_ptr<ObjectCustomisationCategoryData> category;
    std::int32_t price = 0;
    // Unlocked by a rewarded video instead of coins.
    bool isRewardVideo = false;
    // Owned and equipped from the start; hidden in the shop unless the manager shows defaults.
    bool isDefault = false;
    // Obtainable only through its category's random unlock.
    bool isRandomUnlock = false;

    const std::string& CategoryID() const {
        static const std::string none;
        return category ? category->clientID : none;
    }

    static void Reflect(engine::TypeBuilder<ObjectCustomisationItemData>& t) {
        t.Base<InventoryItemData>()
            .Field("category", &ObjectCustomisationItemData::category)
            .Field("price", &ObjectCustomisationItemData::price)
            .Field("isRewardVideo", &ObjectCustomisationItemData::isRewardVideo)
            .Field("isDefault", &ObjectCustomisationItemData::isDefault)
            .Field("isRandomUnlock", &ObjectCustomisationItemData::isRandomUnlock);
    }
};

using CategoryPtr = std::shared_ptr<ObjectCustomisationCategoryData>;
using ItemPtr = std::shared_ptr<ObjectCustomisationItemData>;

// The remote settings' reshaping of the shop: categories in tab order, each with its items in
// shop order and its price ladder, and the progress-reward items by client id.
struct RemoteCustomisationItem {
    std::string clientID;
    std::int32_t price = 0;
    bool isRewardVideo = false;
    bool isDefault = false;
    bool isRandomUnlock = false;
};

struct RemoteCustomisationCategory {
    std::string clientID;
    std::vector<RemoteCustomisationItem> itemData;
    std::vector<std::int32_t> randomUnlockPrices;
};

struct RemoteCustomisationSettings {
    std::vector<RemoteCustomisationCategory> categoryData;
    // Absent: the progress-reward list ends empty.
    std::optional<std::vector<std::string>> progressRewardList;
};

}  // namespace QvGameplay
