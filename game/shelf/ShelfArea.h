#pragma once

#include <vector>

#include "core/utils/BaseBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/shelf/CellWindow.h"
#include "game/shelf/ShelfGrid.h"

class Container;
class ShelfCell;

// One rectangular grid of shelf cells, indexed [column, row]: row 0 is the shelf floor, column 0
// the left. Its cells are its child cells in scene order, child column x rows + row going to
// [column, row] (taken when it wakes). Main thread.
class ShelfArea final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(ShelfArea, "Game.ShelfArea")
public:
    // World units of the shelf model.
    static constexpr float CELL_WIDTH = 2.774157f;
    static constexpr float HALF_CELL_WIDTH = 1.3870785f;
    static constexpr float ROW_HEIGHT = 2.906358f;

    ShelfArea() = default;
    ShelfArea(const ShelfArea&) = default;

    // For shelves built in code: the settings a scene gives. The cells follow at ConfigArea.
    void SetLayout(engine::Transform* startPos, int columns, int rows, float horizontalPadding,
                   float verticalPadding, bool useBottomPadding);

    int Columns() const { return m_xSize; }
    int Rows() const { return m_ySize; }
    // nullptr outside the grid or for a missing cell.
    ShelfCell* Cell(GridSpot spot) const;
    // The centre of cell [column, row] in the world, from the reference point and paddings.
    engine::Vector3 GetCellPosition(GridSpot spot) const;
    // Destroys the child cells at once and makes columns x rows new ones, named
    // "X: column, Y: row", at their centres (the tool that lays a grid out).
    void ConfigArea();

    // Who stands where, by the containers' instance ids.
    Occupancy ReadOccupancy() const;
    bool Holds(const Container& container) const;
    // Empties every cell that holds container.
    void EmptyCellsOf(const Container& container);
    CellWindow Window(GridSpot bottomLeft, BlockSize size) const;
    bool HasEmptyCell() const;

    static void Reflect(engine::TypeBuilder<ShelfArea>& t);

protected:
    void Awake() override;

private:
    std::size_t CellCount() const;
    void CollectCells();

    engine::Ref<engine::Transform> m_startPos;
    int m_xSize = 0;
    int m_ySize = 0;
    float m_horizontalPadding = 0.0f;
    float m_verticalPadding = 0.0f;
    bool m_useBottomPadding = false;
    std::vector<engine::Ref<ShelfCell>> m_cells;  // [column * rows + row]
};
