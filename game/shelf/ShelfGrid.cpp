/*
 * Works out placement and settling on a flat array of occupant ids, with no engine objects
 * involved. Reads outside the grid give kEmpty and writes there are dropped, so helpers may probe
 * past an edge. Settling sweeps the rows upward: each block is found by its bottom-left cell,
 * measured, and moved to the lowest row it can reach, and sweeps repeat until one moves nothing.
 */
#include "game/shelf/ShelfGrid.h"

#include <algorithm>

namespace {

// The block of the occupant whose bottom-left cell is `spot`, measured along its bottom row and
// its left column.
BlockSize MeasureBlock(const Occupancy& grid, GridSpot spot) {
    // Must not be kEmpty: cells past the edge also read as kEmpty, so the loops below would never
    // stop. The caller tests IsBottomLeft first, which rules it out.
    const Occupancy::Occupant occupant = grid.At(spot);
    BlockSize size{0, 0};
    while (grid.At({spot.column + size.width, spot.row}) == occupant) {
        ++size.width;
    }
    while (grid.At({spot.column, spot.row + size.height}) == occupant) {
        ++size.height;
    }
    return size;
}

// Neighbours outside the grid read as kEmpty, so a block against the left edge or on the floor
// still qualifies. One cell of a rectangular block passes, so a sweep handles the block once.
bool IsBottomLeft(const Occupancy& grid, GridSpot spot) {
    const Occupancy::Occupant occupant = grid.At(spot);
    return occupant != Occupancy::kEmpty && grid.At({spot.column - 1, spot.row}) != occupant &&
           grid.At({spot.column, spot.row - 1}) != occupant;
}

// The lowest row the block can reach by dropping one row at a time through empty cells.
int LowestReachableRow(const Occupancy& grid, GridSpot from, BlockSize size) {
    int row = from.row;
    // Tests only the row just beneath, as the block's own cells fill the rows above. From row 3
    // with rows 2 and 1 free and row 0 taken, it stops at row 1.
    while (row > 0 && grid.IsFree({from.column, row - 1}, {size.width, 1})) {
        --row;
    }
    return row;
}

void Record(std::vector<Fall>& falls, const Fall& fall) {
    auto known = std::find_if(falls.begin(), falls.end(),
                              [&fall](const Fall& f) { return f.occupant == fall.occupant; });
    if (known == falls.end()) {
        falls.push_back(fall);
    } else {
        // Keeps the first `from` if the occupant is recorded again: 4 to 2, then 2 to 1, becomes 4
        // to 1.
        known->to = fall.to;
    }
}

// One sweep from the floor up; true when something moved.
bool SettleOnce(Occupancy& grid, std::vector<Fall>& falls) {
    bool moved = false;
    // Row 0 already rests on the floor. Going upward moves whatever a block stands on before the
    // block itself is tried.
    for (int row = 1; row < grid.Rows(); ++row) {
        for (int column = 0; column < grid.Columns(); ++column) {
            const GridSpot spot{column, row};
            if (!IsBottomLeft(grid, spot)) {
                continue;
            }
            const BlockSize size = MeasureBlock(grid, spot);
            const int target = LowestReachableRow(grid, spot, size);
            if (target == row) {
                continue;
            }
            const Occupancy::Occupant occupant = grid.At(spot);
            // Emptied before filling because the two places can overlap: a block 3 high dropping
            // one row shares two rows with its old place, and the reverse order would wipe them.
            grid.Fill(spot, size, Occupancy::kEmpty);
            grid.Fill({column, target}, size, occupant);
            Record(falls, {occupant, spot, {column, target}, size});
            moved = true;
        }
    }
    return moved;
}

}  // namespace

Occupancy::Occupancy(int columns, int rows)
    : m_columns(std::max(columns, 0)),
      m_rows(std::max(rows, 0)),
      m_cells(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), kEmpty) {}

bool Occupancy::Contains(GridSpot spot) const {
    return spot.column >= 0 && spot.column < m_columns && spot.row >= 0 && spot.row < m_rows;
}

std::size_t Occupancy::Index(GridSpot spot) const {
    // Column by column: with 4 rows, column 2, row 1 is 2 * 4 + 1 = 9. The spot must be inside the
    // grid, since a negative coordinate would wrap to a huge index.
    return static_cast<std::size_t>(spot.column) * static_cast<std::size_t>(m_rows) +
           static_cast<std::size_t>(spot.row);
}

Occupancy::Occupant Occupancy::At(GridSpot spot) const {
    return Contains(spot) ? m_cells[Index(spot)] : kEmpty;
}

void Occupancy::Set(GridSpot spot, Occupant occupant) {
    if (Contains(spot)) {
        m_cells[Index(spot)] = occupant;
    }
}

void Occupancy::Fill(GridSpot bottomLeft, BlockSize size, Occupant occupant) {
    for (int column = bottomLeft.column; column < bottomLeft.column + size.width; ++column) {
        for (int row = bottomLeft.row; row < bottomLeft.row + size.height; ++row) {
            Set({column, row}, occupant);
        }
    }
}

void Occupancy::Remove(Occupant occupant) {
    if (occupant == kEmpty) {
        return;
    }
    std::replace(m_cells.begin(), m_cells.end(), occupant, kEmpty);
}

bool Occupancy::IsFree(GridSpot bottomLeft, BlockSize size, Occupant ignoring) const {
    if (size.width < 1 || size.height < 1 || !Contains(bottomLeft) ||
        !Contains({bottomLeft.column + size.width - 1, bottomLeft.row + size.height - 1})) {
        return false;
    }
    for (int column = bottomLeft.column; column < bottomLeft.column + size.width; ++column) {
        for (int row = bottomLeft.row; row < bottomLeft.row + size.height; ++row) {
            const Occupant here = At({column, row});
            if (here != kEmpty && here != ignoring) {
                return false;
            }
        }
    }
    return true;
}

bool Occupancy::IsSupported(GridSpot bottomLeft, int width) const {
    if (bottomLeft.row == 0) {
        return true;
    }
    // Stricter than settling: a block with one of its two lower cells empty does not fall, yet
    // fails here.
    for (int column = bottomLeft.column; column < bottomLeft.column + width; ++column) {
        if (At({column, bottomLeft.row - 1}) == kEmpty) {
            return false;
        }
    }
    return true;
}

std::vector<GridSpot> FreeSupportedWindows(const Occupancy& grid, BlockSize size) {
    std::vector<GridSpot> windows;
    if (size.width > grid.Columns() || size.height > grid.Rows()) {
        return windows;
    }
    for (int column = 0; column + size.width <= grid.Columns(); ++column) {
        for (int row = 0; row + size.height <= grid.Rows(); ++row) {
            const GridSpot spot{column, row};
            if (grid.IsFree(spot, size) && grid.IsSupported(spot, size.width)) {
                windows.push_back(spot);
            }
        }
    }
    return windows;
}

std::vector<Fall> SettleFalls(Occupancy& grid) {
    std::vector<Fall> falls;
    // Ends because a sweep returns true only after lowering a block, and nothing is ever raised.
    while (SettleOnce(grid, falls)) {
    }
    return falls;
}
