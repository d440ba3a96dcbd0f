#pragma once

#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

class GameObject;

// The layout of an interface element, beside its Transform: anchors (fractions of the parent's
// rectangle), pivot (fraction of its own), anchored position (the pivot's offset from the anchor
// reference point, the point between the anchors at the pivot's fraction) and size delta (size
// beyond the anchors' span). Sizes are in the parent's units (canvas units below a canvas).
//
// The Transform's local position is the pivot relative to the parent's pivot, so world positions
// and tweens of local position work as for any object. When the parent's size changes, the
// next layout pass (or Refresh) moves the local position so that the anchored position stays.
//
// Content gives it as a component entry (one per object; an entry on a template's copy sets the
// copy's own): {"type": "RectTransform", "m_anchorMin": [0, 1], "m_anchorMax": [0, 1],
// "m_pivot": [0, 1], "m_sizeDelta": [200, 80], "m_anchoredPosition": [20, -20]}. The next
// layout pass places the object at its anchored position, so UI objects leave "position" out
// of their "transform" block (a position given there counts as the anchored position).
// Main thread.
class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform, "RectTransform")
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;
    static void Reflect(TypeBuilder<RectTransform>& t);

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);
    // The object's RectTransform; nullptr when it has none. Cheaper than GetComponent.
    static RectTransform* Find(const GameObject& object);

    Vector2 GetAnchorMin() const { return m_anchorMin; }
    Vector2 GetAnchorMax() const { return m_anchorMax; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 GetPivot() const { return m_pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 GetSizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta) { m_sizeDelta = sizeDelta; }
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 GetOffsetMin() const;
    Vector2 GetOffsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // The size: the parent's size times the anchors' span, plus the size delta.
    Vector2 GetSize() const;
    // The rectangle in local space (the pivot at the origin).
    Rect GetRect() const;
    // The same for a parent of this size (walks that already know it skip the lookup).
    Vector2 SizeIn(Vector2 parentSize) const;
    Rect RectIn(Vector2 parentSize) const;
    // World corners (screen pixels below an overlay canvas): bottom-left, top-left, top-right,
    // bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The bounding box of the world corners.
    Rect GetWorldRect() const;
    // Whether a world (screen) point falls inside the rectangle, rotation and scale included.
    bool ContainsWorldPoint(Vector2 point) const;
    bool ContainsWorldPoint(Vector2 point, const Rect& localRect) const;

    // Re-places the local position for the parent's current size (done by every layout pass).
    void Refresh();
    // The same with the parent's size and pivot given (the layout pass walks down with them).
    void Refresh(Vector2 parentSize, Vector2 parentPivot);

private:
    struct ParentFrame {
        Vector2 size{};
        Vector2 pivot{};
    };

    ParentFrame GetParentFrame() const;
    Vector2 AnchorOffset(Vector2 parentSize, Vector2 parentPivot) const;
    Vector2 LocalXY() const;
    void PlaceAt(Vector2 anchoredPosition, Vector2 offset);
    void PlaceWhenLaidOut();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    // The anchored position as last placed, the anchor offset used and the local x, y written:
    // a local position changed since (a tween, SetLocalPosition) redefines the anchored one.
    Vector2 m_anchoredPosition{};
    Vector2 m_appliedOffset{};
    Vector2 m_writtenLocal{};
    // Read from content: placed at the anchored position by the next layout pass.
    bool m_placePending = false;
};

}  // namespace engine
