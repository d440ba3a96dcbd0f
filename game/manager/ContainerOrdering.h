#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "game/levels/LevelData.h"

class ContainerData;

// The container manager's choices on plain lists: which entry of the level's order comes next
// and which kind stands in when none of them fits.

using ContainerOrder = std::vector<LevelData::ContainerItem>;
using FitsShelf = std::function<bool(const ContainerData&)>;

// Looks for the first entry from `index` on whose container kind fits. When one does, the
// entries skipped before it move to the end of the order, one at a time, so that it stands at
// `index`: true. When none fits (or index is past the end) the order stays as it was: false.
// Entries without a container kind never fit.
bool BringFittingEntryToIndex(ContainerOrder& order, std::size_t index, const FitsShelf& fits);

// The kinds that fit with the largest area in cells (cellSizeX x cellSizeY), in the order given;
// empty when none fits. Null kinds are skipped.
using ContainerKinds = std::vector<std::shared_ptr<ContainerData>>;
ContainerKinds LargestFittingKinds(const ContainerKinds& kinds, const FitsShelf& fits);

// Filled fill zones over all fill zones, 0 when either is 0.
float FillRating(int filledZones, int totalZones);
