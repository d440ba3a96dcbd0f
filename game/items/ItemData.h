#pragma once

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resource/AssetRef.h"
#include "engine/resource/DataAsset.h"

// One kind of item piece ("Configs/Items/..."): the piece templates (one is chosen at random for
// each piece), the pouring box and the carousel button of the kind, and how its pieces are
// released. Read-only at run time; compared by identity (tallies, sticker areas, highlights).
class ItemData final : public engine::DataAsset {
    ENGINE_DATA_ASSET(ItemData, "Game.ItemData")
public:
    ItemData() = default;

    // Templates whose root holds an Item; empty releases nothing.
    std::vector<engine::AssetRef<engine::GameObject>> itemPrefab;
    // The box of the pouring mini-game.
    engine::AssetRef<engine::GameObject> pourerPrefab;
    // The carousel button: a template whose root holds a UiPourer.
    engine::AssetRef<engine::GameObject> uiPourerPrefab;
    engine::AssetRef<engine::Sprite> itemSprite;
    std::string itemName;
    // Scale factor of a piece.
    float itemSize = 1.0f;
    // Seconds between releases at full tilt.
    float releaseRate = 0.1f;
    // Kilograms.
    float mass = 1.0f;
    // Metres per second along the piece's release direction.
    float startingSpeed = 10.0f;
    // Newton seconds of the push towards -x.
    float startingForce = 20.0f;
    int amountToSpawnPerRelease = 1;
    // Metres: radius of the random offset of a released piece.
    float spawnRadius = 0.3f;

    static void Reflect(engine::TypeBuilder<ItemData>& t) {
        t.Field("itemPrefab", &ItemData::itemPrefab)
            .Field("pourerPrefab", &ItemData::pourerPrefab)
            .Field("uiPourerPrefab", &ItemData::uiPourerPrefab)
            .Field("itemSprite", &ItemData::itemSprite)
            .Field("itemName", &ItemData::itemName)
            .Field("itemSize", &ItemData::itemSize)
            .Field("releaseRate", &ItemData::releaseRate)
            .Field("mass", &ItemData::mass)
            .Field("startingSpeed", &ItemData::startingSpeed)
            .Field("startingForce", &ItemData::startingForce)
            .Field("amountToSpawnPerRelease", &ItemData::amountToSpawnPerRelease)
            .Field("spawnRadius", &ItemData::spawnRadius);
    }
};
