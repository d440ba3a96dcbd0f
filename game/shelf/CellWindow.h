#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "game/shelf/ShelfGrid.h"

class ShelfCell;

// A block of shelf cells that one container takes: width x height cells, [0, 0] its bottom-left
// cell. Empty when no window is chosen. A plain value holding weak handles.
class CellWindow {
public:
    CellWindow() = default;
    // cells in [x * height + y] order.
    CellWindow(BlockSize size, std::vector<engine::Ref<ShelfCell>> cells);

    BlockSize Size() const { return m_size; }
    bool IsEmpty() const { return m_cells.empty(); }
    // nullptr outside the window or for a cell that is gone.
    ShelfCell* At(int x, int y) const;
    const std::vector<engine::Ref<ShelfCell>>& Cells() const { return m_cells; }
    bool Contains(const ShelfCell& cell) const;

    // Where a container standing in the window sits: on its bottom-left cell, or midway between
    // its bottom-left and bottom-right cells when it is two or more cells wide.
    engine::Vector3 RestingPoint() const;

    // Same size and the same cell at every place.
    friend bool operator==(const CellWindow& a, const CellWindow& b);

private:
    BlockSize m_size{0, 0};
    std::vector<engine::Ref<ShelfCell>> m_cells;
};
