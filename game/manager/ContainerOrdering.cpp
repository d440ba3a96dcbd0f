/*
 * Works on plain vectors with the fit test passed in as a callback, so the choice depends on
 * nothing but its arguments. EntryFits resolves an order entry to its ContainerData and runs the
 * callback; Area ranks kinds for the fallback choice. The order is changed in place, while the
 * list of kinds is only read.
 */
#include "game/manager/ContainerOrdering.h"

#include "game/containers/ContainerData.h"

namespace {

bool EntryFits(const LevelData::ContainerItem& entry, const FitsShelf& fits) {
    const ContainerData* kind = entry.Container<ContainerData>();
    return kind && fits(*kind);
}

int Area(const ContainerData& kind) {
    return kind.cellSizeX * kind.cellSizeY;
}

}  // namespace

bool BringFittingEntryToIndex(ContainerOrder& order, std::size_t index, const FitsShelf& fits) {
    for (std::size_t skipped = 0; index + skipped < order.size(); ++skipped) {
        if (!EntryFits(order[index + skipped], fits)) {
            continue;
        }
        // Each pass takes the entry at `index` to the back and the rest close up. With A, B, C, D,
        // index 0 and only C fitting, two passes give C, D, A, B.
        for (std::size_t moved = 0; moved < skipped; ++moved) {
            LevelData::ContainerItem entry = order[index];
            order.erase(order.begin() + static_cast<std::ptrdiff_t>(index));
            order.push_back(std::move(entry));
        }
        return true;
    }
    return false;
}

ContainerKinds LargestFittingKinds(const ContainerKinds& kinds, const FitsShelf& fits) {
    ContainerKinds largest;
    int largestArea = 0;
    for (const std::shared_ptr<ContainerData>& kind : kinds) {
        if (!kind || !fits(*kind)) {
            continue;
        }
        const int area = Area(*kind);
        // A larger area throws away the kinds gathered so far. Areas 4, 6, 6, 2 end with both
        // kinds of area 6.
        if (largest.empty() || area > largestArea) {
            largest.clear();
            largestArea = area;
        }
        if (area == largestArea) {
            largest.push_back(kind);
        }
    }
    return largest;
}

float FillRating(int filledZones, int totalZones) {
    if (filledZones == 0 || totalZones == 0) {
        return 0.0f;
    }
    // The casts keep the fraction: 1 of 4 gives 0.25, where integer division would give 0.
    return static_cast<float>(filledZones) / static_cast<float>(totalZones);
}
