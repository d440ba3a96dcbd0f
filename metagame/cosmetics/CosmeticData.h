#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "engine/ui/UiTexture.h"
#include "metagame/inventory/InventoryItemData.h"

namespace QvGameplay {

// A cosmetic: its name's localisation key, its object, and the picture of the cosmetic button
// (the item's displayImage when it has none).
class CosmeticData : public InventoryItemData {
    ENGINE_DATA_ASSET(CosmeticData, "QvGameplay.CosmeticData")
public:
    CosmeticData() = default;

    std::string localKey;
    engine::AssetRef<engine::GameObject> gameObject;
    engine::UiSpritePtr buttonImage;

    const engine::UiSpritePtr& ButtonImageOrDisplay() const {
        return buttonImage ? buttonImage : displayImage;
    }

    static void Reflect(engine::TypeBuilder<CosmeticData>& t) {
        t.Base<InventoryItemData>()
            .Field("localKey", &CosmeticData::localKey)
            .Field("gameObject", &CosmeticData::gameObject)
            .Field("buttonImage", &CosmeticData::buttonImage);
    }
};

// A cosmetic sold for coins; the remote settings may set its price.
class CosmeticDataPurchasable final : public CosmeticData {
    ENGINE_DATA_ASSET(CosmeticDataPurchasable, "QvGameplay.CosmeticDataPurchasable")
public:
    CosmeticDataPurchasable() = default;

    std::int32_t price = 0;

    static void Reflect(engine::TypeBuilder<CosmeticDataPurchasable>& t) {
        t.Base<CosmeticData>().Field("price", &CosmeticDataPurchasable::price);
    }
};

using CosmeticPtr = std::shared_ptr<CosmeticData>;
using PurchasableCosmeticPtr = std::shared_ptr<CosmeticDataPurchasable>;

}  // namespace QvGameplay
