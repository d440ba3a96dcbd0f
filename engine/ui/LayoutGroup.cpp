/*
 * Layout groups work out where an object's active children go and write the result into each
 * child's RectTransform. Place, supplied by the derived classes, turns child sizes into upper-left
 * corners and a total extent without moving anything; FitSize uses the extent and Arrange the
 * corners. FitSize has to come first, because it sets the size the group is then arranged in.
 * Corners count right and down while anchored positions count up, so Arrange flips y.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr Vector2 kUpperLeft{0.0f, 1.0f};

// The length of `count` items of `size` with `spacing` between them.
float Run(int count, float size, float spacing) {
    // There is one gap fewer than items: 3 of 100 with 10 between take 320. Without the test, no
    // items would give minus one spacing.
    return count > 0 ? static_cast<float>(count) * size + static_cast<float>(count - 1) * spacing
                     : 0.0f;
}

}  // namespace

void RectOffset::Reflect(TypeBuilder<RectOffset>& t) {
    t.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

// Members are copied by name, so a new setting must be added here or copies get its default.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Behaviour(other),
      m_padding(other.m_padding),
      m_spacing(other.m_spacing),
      m_fitContent(other.m_fitContent) {}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Field("m_padding", &LayoutGroup::m_padding)
        .Field("m_spacing", &LayoutGroup::m_spacing)
        .Field("m_fitContent", &LayoutGroup::m_fitContent);
}

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& t) {
    t.Base<LayoutGroup>();
}

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& t) {
    t.Base<LayoutGroup>();
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Base<LayoutGroup>()
        .Field("m_cellSize", &GridLayoutGroup::m_cellSize)
        .Field("m_columns", &GridLayoutGroup::m_columns);
}

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
    std::vector<RectTransform*> children;
    const Transform& transform = *GetTransform();
    for (std::size_t i = 0; i < transform.GetChildCount(); ++i) {
        GameObject& child = *transform.GetChild(i)->GetGameObject();
        if (child.IsActiveSelf()) {
            // Of adds a RectTransform to a child without one, so even measuring can change the
            // children.
            children.push_back(&RectTransform::Of(child));
        }
    }
    return children;
}

// Without a cell this is the size delta, which equals the real size only while both anchors
// coincide; Arrange sees to that before it calls Place.
Vector2 LayoutGroup::ChildSize(const RectTransform& child, const Vector2* cell) {
    return cell ? *cell : child.GetSizeDelta();
}

void LayoutGroup::FitSize(Vector2 parentSize) {
    if (!m_fitContent || !IsActiveAndEnabled()) {
        return;
    }
    RectTransform& rect = RectTransform::Of(*GetGameObject());
    const Placement placement = Place(ActiveChildren(), rect.SizeIn(parentSize));
    const int axis = FitAxis();
    Vector2 sizeDelta = rect.GetSizeDelta();
    // The size delta counts from the anchors' span, so the span is taken off the extent. With a
    // parent 400 high, anchors at 0 and 1 and an extent of 250, the delta becomes -150 and SizeIn
    // gives 250 again.
    const float span = parentSize[axis] * (rect.GetAnchorMax()[axis] - rect.GetAnchorMin()[axis]);
    sizeDelta[axis] = placement.extent[axis] - span;
    if (sizeDelta != rect.GetSizeDelta()) {
        rect.SetSizeDelta(sizeDelta);
    }
}

void LayoutGroup::Arrange(Vector2 size) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    const std::vector<RectTransform*> children = ActiveChildren();
    const Vector2* cell = CellSize();
    for (RectTransform* child : children) {
        if (child->GetAnchorMin() != kUpperLeft || child->GetAnchorMax() != kUpperLeft) {
            // The size is read before the anchors change, because it includes their span. A child
            // stretched over a 300 wide parent with a delta of -20 is 280 wide and keeps that as
            // its new delta.
            const Vector2 childSize = child->GetSize();
            child->SetAnchors(kUpperLeft, kUpperLeft);
            child->SetSizeDelta(childSize);
        }
        if (cell && child->GetSizeDelta() != *cell) {
            child->SetSizeDelta(*cell);
        }
    }
    // This must follow the loop above, since Stack reads the size deltas set there.
    const Placement placement = Place(children, size);
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const Vector2 childSize = ChildSize(child, cell);
        const Vector2 pivot = child.GetPivot();
        const Vector2 corner = placement.corners[i];
        // The anchored position is that of the pivot, not the corner, and pivot y counts from the
        // bottom. Corner (10, 20), size (100, 40) and a central pivot give (60, -40).
        const Vector2 anchored{corner.x + pivot.x * childSize.x,
                               -(corner.y + (1.0f - pivot.y) * childSize.y)};
        if (child.GetAnchoredPosition() != anchored) {
            child.SetAnchoredPosition(anchored);
        }
    }
}

LayoutGroup::Placement LayoutGroup::Stack(const std::vector<RectTransform*>& children,
                                          int axis) const {
    // Offsets along the stacking axis and across it, in the corner's right-and-down terms.
    const int across = 1 - axis;
    const Vector2 start{m_padding.left, m_padding.top};
    const Vector2 end{m_padding.right, m_padding.bottom};
    Placement placement;
    float along = start[axis];
    float thickest = 0.0f;
    for (const RectTransform* child : children) {
        const Vector2 size = ChildSize(*child, nullptr);
        Vector2 corner;
        corner[axis] = along;
        corner[across] = start[across];
        placement.corners.push_back(corner);
        along += size[axis] + m_spacing;
        thickest = std::max(thickest, size[across]);
    }
    // The loop adds a spacing after the last child too, which is taken off here. Padding 10 at
    // both ends, widths 50 and 30 and spacing 5 put the children at 10 and 65; along ends at 100,
    // and the extent is 95 + 10 = 105.
    placement.extent[axis] = (children.empty() ? along : along - m_spacing) + end[axis];
    placement.extent[across] = start[across] + thickest + end[across];
    return placement;
}

LayoutGroup::Placement HorizontalLayoutGroup::Place(const std::vector<RectTransform*>& children,
                                                    Vector2) const {
    return Stack(children, 0);
}

LayoutGroup::Placement VerticalLayoutGroup::Place(const std::vector<RectTransform*>& children,
                                                  Vector2) const {
    return Stack(children, 1);
}

int GridLayoutGroup::ColumnsFor(float width) const {
    if (m_columns > 0) {
        return m_columns;
    }
    const float available = width - m_padding.left - m_padding.right;
    const float step = m_cellSize.x + m_spacing;
    // The last cell needs no spacing after it, so one spacing is added to the room before
    // dividing. Cells of 100 spaced by 10 in 320 give 330 / 110 = 3. A step of zero or less cannot
    // be divided by and counts as one column.
    const int fitting =
        step > 0.0f ? static_cast<int>(std::floor((available + m_spacing) / step)) : 1;
    return std::max(1, fitting);
}

LayoutGroup::Placement GridLayoutGroup::Place(const std::vector<RectTransform*>& children,
                                              Vector2 size) const {
    Placement placement;
    const int columns = ColumnsFor(size.x);
    const int count = static_cast<int>(children.size());
    for (int i = 0; i < count; ++i) {
        const float column = static_cast<float>(i % columns);
        const float row = static_cast<float>(i / columns);
        placement.corners.push_back({m_padding.left + column * (m_cellSize.x + m_spacing),
                                     m_padding.top + row * (m_cellSize.y + m_spacing)});
    }
    // Rounds up so that a part-filled row counts: 7 children in 3 columns make 3 rows, none make
    // 0. ColumnsFor returns at least 1, so the division is defined.
    const int rows = (count + columns - 1) / columns;
    placement.extent = {
        m_padding.left + Run(std::min(count, columns), m_cellSize.x, m_spacing) + m_padding.right,
        m_padding.top + Run(rows, m_cellSize.y, m_spacing) + m_padding.bottom};
    return placement;
}

}  // namespace engine
