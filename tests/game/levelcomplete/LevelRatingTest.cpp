/*
 * Checks the pure calculations behind the level-complete page with tables of cases: the
 * percentage, the stars reached and the coins for a level. They need no engine or scene, so edge
 * cases such as zero zones or overfilled levels are cheapest to add here.
 */
#include "game/levelcomplete/LevelRating.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Fractions round up: 1 of 3 is 33.3 and gives 34. Whole results must stay whole, as the smallest
// error above 58 would turn 29 of 50 into 59. No zones gives 0, and too many filled stops at 100.
TEST(LevelRatingTest, ThePercentageIsRoundedUpFromTheZoneCounts) {
    struct Case {
        FillCount count;
        int percent;
    };
    const Case cases[] = {
        {{3, 5}, 60},  {{1, 3}, 34},  {{501, 1000}, 51}, {{1, 1000}, 1},
        {{5, 5}, 100}, {{7, 5}, 100}, {{0, 5}, 0},       {{0, 0}, 0},
        {{4, 0}, 0},   {{6, 10}, 60}, {{29, 50}, 58},    {{7, 10}, 70},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FillPercentage(c.count), c.percent) << c.count.filled << " of " << c.count.total;
    }
}

TEST(LevelRatingTest, EachStarIsShownWhenTheRatingReachesItsTier) {
    const std::vector<float> tiers{0.6f, 0.75f, 0.95f};
    struct Case {
        FillCount count;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {{3, 5}, {true, false, false}},  // 3 of 5 against a tier of 0.6 earns the star
        {{3, 4}, {true, true, false}},   {{29, 50}, {false, false, false}},
        {{19, 20}, {true, true, true}},  {{6, 5}, {true, true, true}},  // above 1 counts as 1
        {{0, 0}, {false, false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StarsReached(tiers, 3, FillRatio(c.count)), c.shown)
            << c.count.filled << " of " << c.count.total;
    }
}

TEST(LevelRatingTest, StarsBeyondTheTierListStayHidden) {
    // The result has one entry for each star asked for, not for each tier.
    EXPECT_THAT(StarsReached({0.5f}, 3, 1.0f), ElementsAre(true, false, false));
    EXPECT_THAT(StarsReached({0.1f, 0.2f, 0.3f}, 2, 1.0f), ElementsAre(true, true));
}

// Coins are base + modifier x (index - 1), rounded up: 100 + 0.25 x 2 = 100.5 gives 101. Index 0
// subtracts one modifier, and nothing stops the result at zero: 10 - 20 = -10.
TEST(LevelRatingTest, CoinsGrowWithTheLevelIndexAndRoundUp) {
    const ConfigParams::EconomyData defaults;
    struct Case {
        float base;
        float modifier;
        int levelIndex;
        int coins;
    };
    const Case cases[] = {
        {defaults.baseEarnings, defaults.earningsModifier, 1, 100},
        {defaults.baseEarnings, defaults.earningsModifier, 2, 150},
        {defaults.baseEarnings, defaults.earningsModifier, 5, 300},
        {defaults.baseEarnings, defaults.earningsModifier, 0, 50},
        {100.5f, 50.0f, 1, 101},
        {100.0f, 0.25f, 3, 101},
        {10.0f, 20.0f, 0, -10},
    };
    for (const Case& c : cases) {
        ConfigParams::EconomyData economy;
        economy.baseEarnings = c.base;
        economy.earningsModifier = c.modifier;
        EXPECT_EQ(LevelCoins(economy, c.levelIndex), c.coins)
            << c.base << " + " << c.modifier << " x (" << c.levelIndex << " - 1)";
    }
}

}  // namespace
