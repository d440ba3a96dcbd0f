#pragma once

#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/DataAsset.h"

// The kind of an item piece, one data asset per kind ("Configs/Items/..."). Read-only at run
// time; compared by identity (sticker areas, container tallies).
class ItemData final : public engine::DataAsset {
    ENGINE_DATA_ASSET(ItemData, "Game.ItemData")
public:
    ItemData() = default;

    std::string itemName;

    static void Reflect(engine::TypeBuilder<ItemData>& t) {
        t.Field("itemName", &ItemData::itemName);
    }
};
