/*
 * Checks the shelf's grid rules on plain data, with no engine objects: which windows can take a
 * block, and how blocks fall when their support goes. Row 0 is the floor, and a block is named by
 * its bottom-left cell and its size. Tables and small hand-built grids cover one rule at a time.
 * ShelfSequence then places and removes blocks at random and, after each step, compares the grid
 * with its own record of what should be there.
 */
#include "game/shelf/ShelfGrid.h"

#include <map>
#include <random>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

struct Placed {
    Occupancy::Occupant id;
    GridSpot at;
    BlockSize size;
};

// Builds a grid from a list of blocks. Support is not asked for, so the fall tests can start with
// blocks that hang in the air.
Occupancy Grid(int columns, int rows, const std::vector<Placed>& placed) {
    Occupancy grid(columns, rows);
    for (const Placed& block : placed) {
        grid.Fill(block.at, block.size, block.id);
    }
    return grid;
}

// Where occupant's bottom-left cell is and how big its block is; false when it holds none.
bool FindBlock(const Occupancy& grid, Occupancy::Occupant occupant, GridSpot& at, BlockSize& size) {
    // Columns run left to right and rows upwards, so the first match in a solid block is its
    // bottom-left cell.
    for (int column = 0; column < grid.Columns(); ++column) {
        for (int row = 0; row < grid.Rows(); ++row) {
            if (grid.At({column, row}) != occupant) {
                continue;
            }
            at = {column, row};
            size = {0, 0};
            // For a block at the right edge this asks for a cell outside the grid, so it relies on
            // At giving something other than the occupant there. The same goes for the top edge
            // below. Only the bottom row and left column are measured.
            while (grid.At({column + size.width, row}) == occupant) {
                ++size.width;
            }
            while (grid.At({column, row + size.height}) == occupant) {
                ++size.height;
            }
            return true;
        }
    }
    return false;
}

struct WindowCase {
    const char* name;
    int columns;
    int rows;
    std::vector<Placed> placed;
    BlockSize size;
    std::vector<GridSpot> expected;
};

// GoogleTest picks this up by its argument types and shows the case name in messages, not the raw
// bytes of the struct.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowRulesTest : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowRulesTest, OffersFreeWindowsThatRestOnTheFloorOrOnOccupiedCells) {
    const WindowCase& c = GetParam();
    // The order counts too: windows are expected column by column from the left, as in {0, 1}, {1,
    // 0}, {2, 0}.
    EXPECT_THAT(FreeSupportedWindows(Grid(c.columns, c.rows, c.placed), c.size),
                ElementsAreArray(c.expected));
}

// A window needs support under its full width. With columns filled to heights 1 and 2, a block two
// wide is blocked on row 1 by the taller column, and on row 2 nothing lies under its left half, so
// no window is offered. A narrow block fits on both columns, at {0, 1} and {1, 2}.
INSTANTIATE_TEST_SUITE_P(
    Shelves, WindowRulesTest,
    testing::Values(
        WindowCase{"EmptyShelfOnlyTheFloor", 3, 2, {}, {1, 1}, {{0, 0}, {1, 0}, {2, 0}}},
        WindowCase{"WideOnEmptyShelf", 3, 2, {}, {2, 1}, {{0, 0}, {1, 0}}},
        WindowCase{"OnTopOfOne", 3, 2, {{1, {0, 0}, {1, 1}}}, {1, 1}, {{0, 1}, {1, 0}, {2, 0}}},
        WindowCase{"WideOnTopOfTwoOfEqualHeight",
                   2,
                   2,
                   {{1, {0, 0}, {1, 1}}, {2, {1, 0}, {1, 1}}},
                   {2, 1},
                   {{0, 1}}},
        WindowCase{"WideOnTopOfTwoOfUnequalHeightHasNoSupport",
                   2,
                   3,
                   {{1, {0, 0}, {1, 1}}, {2, {1, 0}, {1, 2}}},
                   {2, 1},
                   {}},
        WindowCase{"NarrowOnTopOfTwoOfUnequalHeight",
                   2,
                   3,
                   {{1, {0, 0}, {1, 1}}, {2, {1, 0}, {1, 2}}},
                   {1, 1},
                   {{0, 1}, {1, 2}}},
        WindowCase{"WideHalfOverAGapHasNoSupport", 2, 2, {{1, {0, 0}, {1, 1}}}, {2, 1}, {}},
        WindowCase{"OnTopOfAWideOne", 2, 3, {{1, {0, 0}, {2, 1}}}, {1, 2}, {{0, 1}, {1, 1}}},
        WindowCase{"TallerThanTheRoomLeft", 2, 2, {{1, {0, 0}, {2, 1}}}, {1, 2}, {}},
        WindowCase{"WiderThanTheShelf", 2, 2, {}, {3, 1}, {}},
        WindowCase{"FullShelf", 1, 1, {{1, {0, 0}, {1, 1}}}, {1, 1}, {}}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// The ids in the tests are plain integers, hence the cast before comparing. The size of the fall
// is not compared.
MATCHER_P3(FallOf, occupant, from, to, "") {
    return arg.occupant == static_cast<Occupancy::Occupant>(occupant) && arg.from == from &&
           arg.to == to;
}

TEST(SettleFallsTest, AStackDropsOneRowEachLowestFirst) {
    Occupancy grid = Grid(1, 3, {{2, {0, 1}, {1, 1}}, {3, {0, 2}, {1, 1}}});
    // Lowest first matters: block 3 can move to row 1 only after block 2 has left it for row 0.
    EXPECT_THAT(SettleFalls(grid), ElementsAre(FallOf(2, GridSpot{0, 1}, GridSpot{0, 0}),
                                               FallOf(3, GridSpot{0, 2}, GridSpot{0, 1})));
    EXPECT_EQ(grid, Grid(1, 3, {{2, {0, 0}, {1, 1}}, {3, {0, 1}, {1, 1}}}));
}

TEST(SettleFallsTest, NothingPassesThroughAContainerThatStillRestsOnAnother) {
    // A wide container still rests on its right-hand support; the small one above it stays
    // although the floor under its column is empty.
    Occupancy grid = Grid(2, 3, {{2, {1, 0}, {1, 1}}, {3, {0, 1}, {2, 1}}, {4, {0, 2}, {1, 1}}});
    // SettleFalls changes the grid it is given, so a copy is kept to show that nothing moved.
    const Occupancy before = grid;
    EXPECT_THAT(SettleFalls(grid), IsEmpty());
    EXPECT_EQ(grid, before);
}

TEST(SettleFallsTest, AWideContainerStopsAtTheFirstRowThatIsNotFreeAcrossItsWidth) {
    // Column 0 is empty to the floor, column 1 holds a block on row 0.
    Occupancy grid = Grid(2, 4, {{1, {1, 0}, {1, 1}}, {2, {0, 3}, {2, 1}}});
    // From row 3, rows 2 and 1 are free across both columns, but row 0 is taken in column 1. The
    // block stops on row 1 and bridges the gap in column 0.
    EXPECT_THAT(SettleFalls(grid), ElementsAre(FallOf(2, GridSpot{0, 3}, GridSpot{0, 1})));
}

TEST(SettleFallsTest, ATallContainerFallsWholeAndWhatStoodOnItFollows) {
    Occupancy grid = Grid(1, 5, {{2, {0, 2}, {1, 2}}, {3, {0, 4}, {1, 1}}});
    // The tall block moves from rows 2 and 3 to rows 0 and 1, so the one on top lands on row 2.
    EXPECT_THAT(SettleFalls(grid), ElementsAre(FallOf(2, GridSpot{0, 2}, GridSpot{0, 0}),
                                               FallOf(3, GridSpot{0, 4}, GridSpot{0, 2})));
}

// Random place and pick sequences: after every pick the shelf settles without any container
// overlapping, passing through or hanging over another.
class ShelfSequence {
public:
    // Each sequence is driven by its seed alone, so the seed in a failure message is enough to run
    // it again.
    explicit ShelfSequence(std::uint32_t seed) : m_random(seed) {}

    void Run(int steps) {
        const int columns = Pick(1, 5);
        const int rows = Pick(1, 5);
        Occupancy grid(columns, rows);
        // A failed ASSERT in a helper leaves only that helper, so the loop looks for failures
        // itself and stops at the first bad step.
        for (int step = 0; step < steps && !::testing::Test::HasFailure(); ++step) {
            // Places on about two steps in three, so shelves tend to fill up. With no blocks it
            // has to place, because Remove needs at least one to pick from.
            if (m_blocks.empty() || Pick(0, 2) > 0) {
                Place(grid);
            } else {
                Remove(grid);
            }
            ExpectSettled(grid);
        }
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    void Place(Occupancy& grid) {
        // Blocks are at most 3 wide and 2 high, and no larger than the shelf: with one column the
        // width is 1.
        const BlockSize size{Pick(1, std::min(3, grid.Columns())),
                             Pick(1, std::min(2, grid.Rows()))};
        const std::vector<GridSpot> windows = FreeSupportedWindows(grid, size);
        // When nothing fits, the step leaves the shelf as it is.
        if (windows.empty()) {
            return;
        }
        const GridSpot at = windows[Pick(0, static_cast<int>(windows.size()) - 1)];
        ASSERT_TRUE(grid.IsFree(at, size));
        // Ids start at 1 and are not reused, so a block keeps its own id through all its falls.
        grid.Fill(at, size, ++m_lastId);
        m_blocks[m_lastId] = size;
    }

    void Remove(Occupancy& grid) {
        auto picked = std::next(m_blocks.begin(), Pick(0, static_cast<int>(m_blocks.size()) - 1));
        grid.Remove(picked->first);
        m_blocks.erase(picked);
        // Copied after the removal but before settling, so the reported falls can be replayed from
        // the same start. Playing them in order must give the settled grid.
        Occupancy replay = grid;
        const std::vector<Fall> falls = SettleFalls(grid);
        for (const Fall& fall : falls) {
            ExpectClearPath(replay, fall);
        }
        EXPECT_EQ(replay, grid) << "the falls do not lead to the settled shelf";
    }

    // Drops the fall one row at a time on `replay`, each row free on the way.
    static void ExpectClearPath(Occupancy& replay, const Fall& fall) {
        EXPECT_EQ(fall.to.column, fall.from.column);
        EXPECT_LT(fall.to.row, fall.from.row);
        EXPECT_EQ(replay.At(fall.from), fall.occupant);
        // The block is taken out first, or its own cells would count as obstacles: a block two
        // high that falls one row overlaps its old place.
        replay.Remove(fall.occupant);
        // Both ends are included, so a fall from row 3 to row 1 checks rows 3, 2 and 1.
        for (int row = fall.from.row; row >= fall.to.row; --row) {
            EXPECT_TRUE(replay.IsFree({fall.from.column, row}, fall.size))
                << "occupant " << fall.occupant << " passes through row " << row;
        }
        replay.Fill(fall.to, fall.size, fall.occupant);
    }

    // Compares the grid with the recorded blocks: each one is still there, has its old size and
    // rests on something, and no other cell is occupied.
    void ExpectSettled(const Occupancy& grid) const {
        int usedCells = 0;
        for (const auto& [id, size] : m_blocks) {
            GridSpot at;
            BlockSize found;
            ASSERT_TRUE(FindBlock(grid, id, at, found)) << "occupant " << id << " vanished";
            EXPECT_EQ(found.width, size.width) << "occupant " << id;
            EXPECT_EQ(found.height, size.height) << "occupant " << id;
            usedCells += size.width * size.height;
            const bool restsOnSomething =
                at.row == 0 || !grid.IsFree({at.column, at.row - 1}, {size.width, 1});
            EXPECT_TRUE(restsOnSomething) << "occupant " << id << " hangs in the air";
        }
        int occupiedCells = 0;
        for (int column = 0; column < grid.Columns(); ++column) {
            for (int row = 0; row < grid.Rows(); ++row) {
                occupiedCells += grid.At({column, row}) != Occupancy::kEmpty ? 1 : 0;
            }
        }
        // Blocks that share a cell make the grid's count too low, and cells left behind make it
        // too high. Two blocks of 2 by 1 sharing one cell would use 4 but occupy 3.
        EXPECT_EQ(occupiedCells, usedCells) << "containers overlap or leave stray cells";
    }

    std::mt19937 m_random;
    std::map<Occupancy::Occupant, BlockSize> m_blocks;
    Occupancy::Occupant m_lastId = 0;
};

TEST(ShelfSequenceTest, NoOverlapOrHangingContainerAfterAnyPick) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ShelfSequence(seed).Run(60);
        // Stops at the first failing seed, so the output shows one sequence and not hundreds.
        if (HasFailure()) {
            return;
        }
    }
}

}  // namespace
