/*
 * Describes a container kind's fields for reflection; the cell width and height are separate
 * fields, which CellSize joins into one BlockSize.
 */
#include "game/containers/ContainerData.h"

void ContainerData::Reflect(engine::TypeBuilder<ContainerData>& t) {
    t.Field("containerPrefab", &ContainerData::containerPrefab)
        .Field("containerSprite", &ContainerData::containerSprite)
        .Field("containerName", &ContainerData::containerName)
        .Field("containerDimensions", &ContainerData::containerDimensions)
        .Field("cellSizeX", &ContainerData::cellSizeX)
        .Field("cellSizeY", &ContainerData::cellSizeY)
        .Field("shadowPrefab", &ContainerData::shadowPrefab);
}
