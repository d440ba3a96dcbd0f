/*
 * Finds cells in a block stored column by column, compares blocks and works out where a container
 * rests in one. The cells are weak handles, so a place inside the block can still give null.
 */
#include "game/shelf/CellWindow.h"

#include <algorithm>

#include "game/shelf/ShelfCell.h"

CellWindow::CellWindow(BlockSize size, std::vector<engine::Ref<ShelfCell>> cells)
    : m_size(size), m_cells(std::move(cells)) {}

ShelfCell* CellWindow::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_size.width || y >= m_size.height) {
        return nullptr;
    }
    // In a window 2 wide and 3 high, [1, 2] gives 1 * 3 + 2 = 5, the last of six.
    const std::size_t index = static_cast<std::size_t>(x * m_size.height + y);
    return index < m_cells.size() ? m_cells[index].Get() : nullptr;
}

bool CellWindow::Contains(const ShelfCell& cell) const {
    return std::any_of(m_cells.begin(), m_cells.end(),
                       [&cell](const engine::Ref<ShelfCell>& held) { return held == &cell; });
}

engine::Vector3 CellWindow::RestingPoint() const {
    const ShelfCell* bottomLeft = At(0, 0);
    if (!bottomLeft) {
        return {};
    }
    engine::Vector3 point = bottomLeft->GetTransform()->GetPosition();
    const ShelfCell* bottomRight = At(m_size.width - 1, 0);
    // Only x is averaged: cells at x 0 and 3 give 1.5, while y and z stay those of the bottom-left
    // cell.
    if (m_size.width >= 2 && bottomRight) {
        point.x = (point.x + bottomRight->GetTransform()->GetPosition().x) * 0.5f;
    }
    return point;
}

bool operator==(const CellWindow& a, const CellWindow& b) {
    return a.m_size.width == b.m_size.width && a.m_size.height == b.m_size.height &&
           a.m_cells == b.m_cells;
}
