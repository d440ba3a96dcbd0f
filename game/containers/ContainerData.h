#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resource/AssetRef.h"
#include "game/shelf/ShelfGrid.h"

// One kind of container ("Configs/Containers/..."): the template to create, its picture and
// name, its size in the world and in shelf cells, and the shadow shown where it would land on
// the shelf. Read-only at run time.
class ContainerData final : public engine::DataAsset {
    ENGINE_DATA_ASSET(ContainerData, "Game.ContainerData")
public:
    ContainerData() = default;

    // A template whose root holds a Container.
    engine::AssetRef<engine::GameObject> containerPrefab;
    engine::AssetRef<engine::Sprite> containerSprite;
    std::string containerName;
    // World units.
    engine::Vector3 containerDimensions{};
    int cellSizeX = 1;
    int cellSizeY = 1;
    engine::AssetRef<engine::GameObject> shadowPrefab;

    BlockSize CellSize() const { return {cellSizeX, cellSizeY}; }

    static void Reflect(engine::TypeBuilder<ContainerData>& t);
};
