/*
 * Computes a level's percentage, rating, stars and coins from its arguments alone, without shared
 * state.
 */
#include "game/levelcomplete/LevelRating.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/manager/ContainerOrdering.h"

int FillPercentage(FillCount count) {
    if (count.filled <= 0 || count.total <= 0) {
        return 0;
    }
    // Overfilling is capped at the total, and 64 bits keep the product from overflowing. Adding
    // total - 1 rounds up: 2 of 3 gives (200 + 2) / 3 = 67.
    const std::int64_t filled = std::min(count.filled, count.total);
    return static_cast<int>((filled * 100 + count.total - 1) / count.total);
}

float FillRatio(FillCount count) {
    return std::clamp(FillRating(count.filled, count.total), 0.0f, 1.0f);
}

std::vector<bool> StarsReached(const std::vector<float>& tiers, std::size_t starCount,
                               float rating) {
    std::vector<bool> shown(starCount, false);
    for (std::size_t i = 0; i < starCount && i < tiers.size(); ++i) {
        shown[i] = tiers[i] <= rating;
    }
    return shown;
}

int LevelCoins(const ConfigParams::EconomyData& economy, int levelIndex) {
    // Index 1 pays the base alone. With base 10 and modifier 2.5, index 2 gives 12.5, paid as 13.
    const int levelsAfterTheFirst = levelIndex - 1;
    return static_cast<int>(std::ceil(
        economy.baseEarnings + economy.earningsModifier * static_cast<float>(levelsAfterTheFirst)));
}
