/*
 * Checks which container kinds are picked for a shelf and how a container's fill is rated. Kinds
 * are built in memory from a name and a cell size, a set of names replaces the real shelf check,
 * and results are compared by name, so no scene or engine is needed.
 */
#include "game/manager/ContainerOrdering.h"

#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/containers/ContainerData.h"

namespace {

using testing::ElementsAre;

std::shared_ptr<ContainerData> Kind(std::string name, int width, int height) {
    auto kind = std::make_shared<ContainerData>();
    kind->containerName = std::move(name);
    kind->cellSizeX = width;
    kind->cellSizeY = height;
    return kind;
}

// The set is captured by value, so the returned check stays valid after the argument is gone.
FitsShelf FitsOnly(std::set<std::string> names) {
    return [names](const ContainerData& kind) { return names.count(kind.containerName) > 0; };
}

std::vector<std::string> Names(const ContainerKinds& kinds) {
    std::vector<std::string> names;
    for (const auto& kind : kinds) {
        names.push_back(kind->containerName);
    }
    return names;
}

TEST(LargestFittingKindsTest, TheLargestAreaThatFitsWinsAndTiesAreAllKept) {
    // The areas are 2, 4 and 2 cells: Square wins alone when it fits, otherwise Pair and Tower
    // tie. The null entry must be skipped before the fit check, which takes a reference.
    const ContainerKinds kinds{Kind("Pair", 2, 1), Kind("Square", 2, 2), Kind("Tower", 1, 2),
                               nullptr};
    EXPECT_THAT(Names(LargestFittingKinds(kinds, FitsOnly({"Pair", "Square", "Tower"}))),
                ElementsAre("Square"));
    EXPECT_THAT(Names(LargestFittingKinds(kinds, FitsOnly({"Pair", "Tower"}))),
                ElementsAre("Pair", "Tower"));
    EXPECT_THAT(Names(LargestFittingKinds(kinds, FitsOnly({"Tower"}))), ElementsAre("Tower"));
    EXPECT_TRUE(LargestFittingKinds(kinds, FitsOnly({})).empty());
}

TEST(FillRatingTest, FilledZonesOverAllZonesAndZeroWhenEitherIsZero) {
    EXPECT_FLOAT_EQ(FillRating(6, 10), 0.6f);
    EXPECT_FLOAT_EQ(FillRating(3, 3), 1.0f);
    EXPECT_FLOAT_EQ(FillRating(0, 5), 0.0f);
    // 0 / 0 must give 0, not NaN, which would fail this comparison.
    EXPECT_FLOAT_EQ(FillRating(0, 0), 0.0f);
}

}  // namespace
