#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

class RectTransform;

// Space kept free inside a rectangle, in its own units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    static void Reflect(TypeBuilder<RectOffset>& t);
};

// Places the active children of its object, in hierarchy order, from the upper-left corner
// inside the padding, during the canvas layout pass (before the children lay out their own
// children). A placed child is anchored to its parent's upper-left corner and keeps its pivot.
// With m_fitContent the group's own size along its stacking axis (the vertical one for a grid)
// grows or shrinks to hold the children and the padding: what a scroll area's content needs.
// Children made at run time are placed at the next layout pass. Main thread.
class LayoutGroup : public Behaviour {
public:
    static void Reflect(TypeBuilder<LayoutGroup>& t);

    const RectOffset& GetPadding() const { return m_padding; }
    void SetPadding(const RectOffset& padding) { m_padding = padding; }
    float GetSpacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    bool GetFitContent() const { return m_fitContent; }
    void SetFitContent(bool fit) { m_fitContent = fit; }

    // With m_fitContent: sets the group's size for a parent of this size. The layout pass calls
    // it before it places the group.
    void FitSize(Vector2 parentSize);
    // Places the children inside a group of this size.
    void Arrange(Vector2 size);

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    // The upper-left corner of each child (offsets right and down from the group's upper-left
    // corner) and, where it is set, the size it takes; the extent of the whole, padding included.
    struct Placement {
        std::vector<Vector2> corners;
        Vector2 extent{};
    };
    virtual Placement Place(const std::vector<RectTransform*>& children, Vector2 size) const = 0;
    // The cell size children take, or nullptr to keep their own sizes.
    virtual const Vector2* CellSize() const { return nullptr; }
    // 0: the group fits its width to the children, 1: its height.
    virtual int FitAxis() const { return 1; }

    // Children one after the other along axis 0 (right) or 1 (down), m_spacing apart.
    Placement Stack(const std::vector<RectTransform*>& children, int axis) const;
    std::vector<RectTransform*> ActiveChildren() const;
    static Vector2 ChildSize(const RectTransform& child, const Vector2* cell);

    RectOffset m_padding;
    float m_spacing = 0.0f;
    bool m_fitContent = false;
};

// Children side by side, left to right, m_spacing apart.
class HorizontalLayoutGroup final : public LayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup, "HorizontalLayoutGroup")
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t);

protected:
    Placement Place(const std::vector<RectTransform*>& children, Vector2 size) const override;
    int FitAxis() const override { return 0; }
};

// Children one below the other, top to bottom, m_spacing apart.
class VerticalLayoutGroup final : public LayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup, "VerticalLayoutGroup")
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
    static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);

protected:
    Placement Place(const std::vector<RectTransform*>& children, Vector2 size) const override;
};

// Children in rows of equal cells of m_cellSize, left to right and then down, m_spacing apart
// both ways. A row holds m_columns cells, or as many as fit the width when m_columns is 0 or
// less (at least one).
class GridLayoutGroup final : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup, "GridLayoutGroup")
public:
    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;
    static void Reflect(TypeBuilder<GridLayoutGroup>& t);

    Vector2 GetCellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 size) { m_cellSize = size; }
    int GetColumns() const { return m_columns; }
    void SetColumns(int columns) { m_columns = columns; }
    // The cells of one row for a group of this width.
    int ColumnsFor(float width) const;

protected:
    Placement Place(const std::vector<RectTransform*>& children, Vector2 size) const override;
    const Vector2* CellSize() const override { return &m_cellSize; }

private:
    Vector2 m_cellSize{100.0f, 100.0f};
    int m_columns = 0;
};

}  // namespace engine
