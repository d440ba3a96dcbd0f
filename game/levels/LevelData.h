#pragma once

#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "engine/resource/DataAsset.h"

// One level's data: the containers to bring in, in order, each with the item kind poured into
// it, and the item kinds of the level (one carousel pourer each). Read-only at run time except
// that the container manager reorders containerOrder in place.
class LevelData : public engine::DataAsset {
    ENGINE_DATA_ASSET(LevelData, "LevelData")
public:
    // The assets are the container's data and the item's data; callers read them as their own
    // types through Container<T>() and Item<T>().
    struct ContainerItem {
        engine::AssetRef<engine::DataAsset> container;
        engine::AssetRef<engine::DataAsset> item;

        template <class T>
        T* Container() const {
            return dynamic_cast<T*>(container.Get());
        }
        template <class T>
        T* Item() const {
            return dynamic_cast<T*>(item.Get());
        }

        static void Reflect(engine::TypeBuilder<ContainerItem>& t) {
            t.Field("container", &ContainerItem::container).Field("item", &ContainerItem::item);
        }
    };

    std::vector<ContainerItem> containerOrder;
    std::vector<engine::AssetRef<engine::DataAsset>> itemDataList;

    static void Reflect(engine::TypeBuilder<LevelData>& t) {
        t.Field("containerOrder", &LevelData::containerOrder)
            .Field("itemDataList", &LevelData::itemDataList);
    }
};
