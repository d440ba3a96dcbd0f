/*
 * Keeps one grid's cells in a single list and answers placement questions from the containers
 * those cells hold. The list is filled from child objects in Awake, or by ConfigArea, which builds
 * new cells at positions worked out from the layout settings. SetLayout changes the settings
 * alone, so ConfigArea has to follow before the cells match them. The list runs column by column,
 * the same order CellWindow expects, and the lookups depend on it.
 */
#include "game/shelf/ShelfArea.h"

#include <algorithm>
#include <string>

#include "engine/object/Objects.h"
#include "game/containers/Container.h"
#include "game/shelf/ShelfCell.h"

void ShelfArea::Awake() {
    CollectCells();
}

void ShelfArea::SetLayout(engine::Transform* startPos, int columns, int rows,
                          float horizontalPadding, float verticalPadding, bool useBottomPadding) {
    m_startPos = startPos;
    m_xSize = std::max(columns, 0);
    m_ySize = std::max(rows, 0);
    m_horizontalPadding = horizontalPadding;
    m_verticalPadding = verticalPadding;
    m_useBottomPadding = useBottomPadding;
}

// Each size is clamped by itself, since reflected fields may be negative: -2 and -3 would
// otherwise multiply to 6 cells.
std::size_t ShelfArea::CellCount() const {
    return static_cast<std::size_t>(std::max(m_xSize, 0)) *
           static_cast<std::size_t>(std::max(m_ySize, 0));
}

// Children without a ShelfCell are skipped and use up no place, surplus cells are ignored, and
// missing ones leave empty handles at the end. With 3 rows the fifth child cell has index 4 = 1 *
// 3 + 1 and becomes [1, 1].
void ShelfArea::CollectCells() {
    m_cells.assign(CellCount(), nullptr);
    std::size_t next = 0;
    engine::Transform* own = GetTransform();
    for (std::size_t i = 0; i < own->GetChildCount() && next < m_cells.size(); ++i) {
        if (ShelfCell* cell = own->GetChild(i)->GetGameObject()->GetComponent<ShelfCell>()) {
            m_cells[next++] = cell;
        }
    }
}

ShelfCell* ShelfArea::Cell(GridSpot spot) const {
    // The row needs its own check: with 3 rows, [0, 3] would give index 3, which is really [1, 0].
    if (spot.column < 0 || spot.row < 0 || spot.column >= m_xSize || spot.row >= m_ySize) {
        return nullptr;
    }
    const std::size_t index = static_cast<std::size_t>(spot.column * m_ySize + spot.row);
    return index < m_cells.size() ? m_cells[index].Get() : nullptr;
}

// Horizontal padding comes before every column, vertical padding once below the whole grid. With
// padding 0.5, column 1 lies at 0.5 + 3.274157 + 1.3870785 = 5.1612355 from the start. A missing
// reference point counts as the world origin.
engine::Vector3 ShelfArea::GetCellPosition(GridSpot spot) const {
    const engine::Vector3 start = m_startPos ? m_startPos->GetPosition() : engine::Vector3{};
    const float h = m_horizontalPadding;
    const float v = m_useBottomPadding ? m_verticalPadding : 0.0f;
    return {start.x + (h + (h + CELL_WIDTH) * static_cast<float>(spot.column)) + HALF_CELL_WIDTH,
            start.y + (static_cast<float>(spot.row) * ROW_HEIGHT + v), start.z};
}

void ShelfArea::ConfigArea() {
    engine::Transform* own = GetTransform();
    // Walks backwards because each child destroyed at once shifts the indices of those after it.
    // Children that are not cells are kept.
    for (std::size_t i = own->GetChildCount(); i-- > 0;) {
        engine::GameObject* child = own->GetChild(i)->GetGameObject();
        if (child->GetComponent<ShelfCell>()) {
            engine::DestroyImmediate(child);
        }
    }
    m_cells.assign(CellCount(), nullptr);
    // Creates the cells in list order, the order in which CollectCells later reads child cells
    // back.
    for (int column = 0; column < m_xSize; ++column) {
        for (int row = 0; row < m_ySize; ++row) {
            engine::GameObject* object = engine::GameObject::Create(
                "X: " + std::to_string(column) + ", Y: " + std::to_string(row), own);
            object->GetTransform()->SetPosition(GetCellPosition({column, row}));
            m_cells[static_cast<std::size_t>(column * m_ySize + row)] =
                object->AddComponent<ShelfCell>();
        }
    }
}

Occupancy ShelfArea::ReadOccupancy() const {
    Occupancy grid(m_xSize, m_ySize);
    for (int column = 0; column < m_xSize; ++column) {
        for (int row = 0; row < m_ySize; ++row) {
            const ShelfCell* cell = Cell({column, row});
            if (const Container* occupant = cell ? cell->ObjectInCell() : nullptr) {
                grid.Set({column, row}, occupant->GetInstanceId());
            }
        }
    }
    return grid;
}

bool ShelfArea::Holds(const Container& container) const {
    return std::any_of(m_cells.begin(), m_cells.end(), [&container](const auto& cell) {
        return cell && cell->ObjectInCell() == &container;
    });
}

void ShelfArea::EmptyCellsOf(const Container& container) {
    for (const engine::Ref<ShelfCell>& cell : m_cells) {
        if (cell && cell->ObjectInCell() == &container) {
            cell->FillCell(nullptr);
        }
    }
}

// Places outside the grid are added as empty handles rather than left out, so every cell keeps the
// index CellWindow computes for it. A 2 x 1 window at [3, 0] collects [3, 0] and then [4, 0].
CellWindow ShelfArea::Window(GridSpot bottomLeft, BlockSize size) const {
    std::vector<engine::Ref<ShelfCell>> cells;
    cells.reserve(static_cast<std::size_t>(size.width * size.height));
    for (int x = 0; x < size.width; ++x) {
        for (int y = 0; y < size.height; ++y) {
            cells.emplace_back(Cell({bottomLeft.column + x, bottomLeft.row + y}));
        }
    }
    return CellWindow(size, std::move(cells));
}

// A missing cell does not count as empty, since no container could be put into it.
bool ShelfArea::HasEmptyCell() const {
    return std::any_of(m_cells.begin(), m_cells.end(),
                       [](const auto& cell) { return cell && !cell->ObjectInCell(); });
}

// The cell list is not a field here, because Awake gathers it again from the child objects.
void ShelfArea::Reflect(engine::TypeBuilder<ShelfArea>& t) {
    t.Field("m_startPos", &ShelfArea::m_startPos)
        .Field("m_xSize", &ShelfArea::m_xSize)
        .Field("m_ySize", &ShelfArea::m_ySize)
        .Field("m_horizontalPadding", &ShelfArea::m_horizontalPadding)
        .Field("m_verticalPadding", &ShelfArea::m_verticalPadding)
        .Field("m_useBottomPadding", &ShelfArea::m_useBottomPadding);
}
