#pragma once

#include <cstdint>
#include <vector>

// The shelf's rules on plain numbers: which cells hold whom, which windows a container may take
// and how containers settle when one below them is taken away. Row 0 is the shelf floor, column
// 0 the left edge. A plain value.

// A cell's place: column from the left, row from the floor.
struct GridSpot {
    int column = 0;
    int row = 0;
    friend bool operator==(const GridSpot&, const GridSpot&) = default;
};

// A container's footprint in cells.
struct BlockSize {
    int width = 1;
    int height = 1;
};

// Who occupies each cell of one grid: an occupant id, 0 for an empty cell. Every occupant is
// expected to fill one rectangle.
class Occupancy {
public:
    using Occupant = std::uint64_t;
    static constexpr Occupant kEmpty = 0;

    Occupancy(int columns, int rows);

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    // kEmpty outside the grid.
    Occupant At(GridSpot spot) const;
    void Set(GridSpot spot, Occupant occupant);
    // Sets every cell of the block at `bottomLeft`; cells outside the grid are skipped.
    void Fill(GridSpot bottomLeft, BlockSize size, Occupant occupant);
    // Empties every cell that holds occupant.
    void Remove(Occupant occupant);

    // The block lies inside the grid and each of its cells is empty or held by `ignoring`.
    bool IsFree(GridSpot bottomLeft, BlockSize size, Occupant ignoring = kEmpty) const;
    // The block rests on the floor, or every cell directly under its width is occupied.
    bool IsSupported(GridSpot bottomLeft, int width) const;

    friend bool operator==(const Occupancy&, const Occupancy&) = default;

private:
    bool Contains(GridSpot spot) const;
    std::size_t Index(GridSpot spot) const;

    int m_columns;
    int m_rows;
    std::vector<Occupant> m_cells;  // [column * rows + row]
};

// Every free, supported window of `size`, by column from the left and, within a column, by row
// from the floor.
std::vector<GridSpot> FreeSupportedWindows(const Occupancy& grid, BlockSize size);

// One container's drop from where it stood to where it came to rest.
struct Fall {
    Occupancy::Occupant occupant = Occupancy::kEmpty;
    GridSpot from;
    GridSpot to;
    BlockSize size;
};

// Lets every occupant drop while the whole row under its width is empty, lowest occupants first
// (columns from the left within a row), until nothing moves; nothing ever passes through or
// overlaps another. The grid is left settled. Returns one fall per occupant that moved, from its
// first to its final place, in the order they came to rest.
std::vector<Fall> SettleFalls(Occupancy& grid);
