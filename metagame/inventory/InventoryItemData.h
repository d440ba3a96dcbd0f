#pragma once

#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/DataAsset.h"
#include "engine/resource/SharedResourceCodec.h"
#include "engine/ui/UiTexture.h"

namespace QvGameplay {

// Base of every unlockable item: its identity in save data, remote settings and analytics,
// and its icon.
class InventoryItemData : public engine::DataAsset {
    ENGINE_DATA_ASSET(InventoryItemData, "QvGameplay.InventoryItemData")
public:
    InventoryItemData() = default;

    std::string clientID;
    engine::UiSpritePtr displayImage;

    static void Reflect(engine::TypeBuilder<InventoryItemData>& t) {
        t.Field("clientID", &InventoryItemData::clientID)
            .Field("displayImage", &InventoryItemData::displayImage);
    }
};

}  // namespace QvGameplay
