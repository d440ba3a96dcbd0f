#pragma once

#include <cstddef>
#include <vector>

#include "game/config/ConfigParams.h"

// How the level-complete page rates a level and what it pays.

// The fill zones of the containers a level used.
struct FillCount {
    int filled = 0;
    int total = 0;
};

// The filled share in whole per cent, rounded up from the exact counts (3 of 5 is 60) and kept
// within 0..100; 0 when nothing is filled or there are no zones.
int FillPercentage(FillCount count);

// The rating the stars compare with: filled / total as a 32-bit float, within 0..1; 0 when
// nothing is filled or there are no zones.
float FillRatio(FillCount count);

// For each of starCount stars in order: shown when its tier is at most the rating. Stars
// beyond the tier list stay hidden.
std::vector<bool> StarsReached(const std::vector<float>& tiers, std::size_t starCount,
                               float rating);

// ceil(baseEarnings + earningsModifier x (levelIndex - 1)), levelIndex being the progress
// record's level index after the stage was completed.
int LevelCoins(const ConfigParams::EconomyData& economy, int levelIndex);
