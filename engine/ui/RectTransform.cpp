/*
 * Keeps two descriptions of one place in step: the anchored position and the Transform's local
 * position, which is the anchored position plus an offset derived from the anchors and the
 * parent's size. PlaceAt writes the local position and remembers what it wrote.
 * GetAnchoredPosition compares against that to notice moves made directly on the Transform, and
 * Refresh applies a new offset when the parent changes.
 */
#include "engine/ui/RectTransform.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* existing = Find(object)) {
        return *existing;
    }
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Find(const GameObject& object) {
    for (const auto& component : object.GetAllComponents()) {
        if (component->GetTypeName() == kTypeName) {
            return static_cast<RectTransform*>(component.get());
        }
    }
    return nullptr;
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    SetAnchors(anchor, m_anchorMax);
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    SetAnchors(m_anchorMin, anchor);
}

// The anchored position stays and the local one moves. In a 200 wide parent with a central pivot,
// going from anchors at 0.5 to anchors at 0 changes the x offset from 0 to -100, so a local x of
// 10 becomes -90.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    const Vector2 anchored = GetAnchoredPosition();
    m_anchorMin = min;
    m_anchorMax = max;
    const ParentFrame parent = GetParentFrame();
    PlaceAt(anchored, AnchorOffset(parent.size, parent.pivot));
}

void RectTransform::SetPivot(Vector2 pivot) {
    const Vector2 anchored = GetAnchoredPosition();
    m_pivot = pivot;
    const ParentFrame parent = GetParentFrame();
    PlaceAt(anchored, AnchorOffset(parent.size, parent.pivot));
}

Vector2 RectTransform::GetAnchoredPosition() const {
    const Vector2 local = LocalXY();
    // After an outside move the last offset is taken off again: local x 50 with offset -100 reads
    // as anchored x 150.
    return local == m_writtenLocal ? m_anchoredPosition : local - m_appliedOffset;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const ParentFrame parent = GetParentFrame();
    PlaceAt(position, AnchorOffset(parent.size, parent.pivot));
}

Vector2 RectTransform::GetOffsetMin() const {
    return GetAnchoredPosition() - m_sizeDelta * m_pivot;
}

Vector2 RectTransform::GetOffsetMax() const {
    return GetAnchoredPosition() + m_sizeDelta * (vec2::one - m_pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, width 100
// and anchored x 0, raising the left offset from -50 to -30 gives width 80 and anchored x 10, so
// the right edge stays at 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - GetOffsetMin();
    m_sizeDelta -= change;
    SetAnchoredPosition(GetAnchoredPosition() + change * (vec2::one - m_pivot));
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - GetOffsetMax();
    m_sizeDelta += change;
    SetAnchoredPosition(GetAnchoredPosition() + change * m_pivot);
}

Vector2 RectTransform::GetSize() const {
    return SizeIn(GetParentFrame().size);
}

Rect RectTransform::GetRect() const {
    return RectIn(GetParentFrame().size);
}

Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
    return parentSize * (m_anchorMax - m_anchorMin) + m_sizeDelta;
}

Rect RectTransform::RectIn(Vector2 parentSize) const {
    const Vector2 size = SizeIn(parentSize);
    // The pivot is the origin: a size of 200 by 80 with pivot (0, 1) spans x 0 to 200 and y -80 to
    // 0.
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect rect = GetRect();
    const Transform* transform = GetTransform();
    return {transform->TransformPoint({rect.xMin(), rect.yMin(), 0.0f}),
            transform->TransformPoint({rect.xMin(), rect.yMax(), 0.0f}),
            transform->TransformPoint({rect.xMax(), rect.yMax(), 0.0f}),
            transform->TransformPoint({rect.xMax(), rect.yMin(), 0.0f})};
}

Rect RectTransform::GetWorldRect() const {
    const std::array<Vector3, 4> corners = GetWorldCorners();
    Vector2 min{corners[0]};
    Vector2 max{corners[0]};
    // Rotation or negative scale can put any corner at an extreme, so all four are compared.
    for (const Vector3& corner : corners) {
        min = glm::min(min, Vector2(corner));
        max = glm::max(max, Vector2(corner));
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    return ContainsWorldPoint(point, GetRect());
}

bool RectTransform::ContainsWorldPoint(Vector2 point, const Rect& localRect) const {
    const Vector3 scale = GetTransform()->GetLossyScale();
    // A zero scale flattens the rectangle and has no inverse, so nothing can be inside it.
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return false;
    }
    const Vector3 local = GetTransform()->InverseTransformPoint({point, 0.0f});
    return local.x >= localRect.xMin() && local.x <= localRect.xMax() &&
           local.y >= localRect.yMin() && local.y <= localRect.yMax();
}

void RectTransform::Refresh() {
    const ParentFrame parent = GetParentFrame();
    Refresh(parent.size, parent.pivot);
}

void RectTransform::Refresh(Vector2 parentSize, Vector2 parentPivot) {
    const Vector2 offset = AnchorOffset(parentSize, parentPivot);
    // The pending flag is tested separately because PlaceWhenLaidOut makes the local position look
    // already written.
    if (!m_placePending && offset == m_appliedOffset && LocalXY() == m_writtenLocal) {
        return;
    }
    PlaceAt(GetAnchoredPosition(), offset);
}

// GetSize asks for the parent's own frame in turn, so the lookup climbs the hierarchy. Without a
// parent rectangle the zero size makes the offset zero, and anchored and local positions are the
// same.
RectTransform::ParentFrame RectTransform::GetParentFrame() const {
    const Transform* parent = GetTransform()->GetParent();
    const RectTransform* parentRect = parent ? Find(*parent->GetGameObject()) : nullptr;
    if (!parentRect) {
        return {};
    }
    return {parentRect->GetSize(), parentRect->m_pivot};
}

Vector2 RectTransform::AnchorOffset(Vector2 parentSize, Vector2 parentPivot) const {
    // With both anchors at 0 in a 400 wide parent with a central pivot, the x offset is 400 * (0 -
    // 0.5) = -200.
    const Vector2 reference = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return parentSize * (reference - parentPivot);
}

Vector2 RectTransform::LocalXY() const {
    return Vector2(GetTransform()->GetLocalPosition());
}

void RectTransform::PlaceAt(Vector2 anchoredPosition, Vector2 offset) {
    Transform* transform = GetTransform();
    const Vector2 local = anchoredPosition + offset;
    m_anchoredPosition = anchoredPosition;
    m_appliedOffset = offset;
    m_writtenLocal = local;
    m_placePending = false;
    const Vector3 current = transform->GetLocalPosition();
    if (Vector2(current) != local) {
        // Layout covers x and y only, so the current z is kept.
        transform->SetLocalPosition({local, current.z});
    }
}

void RectTransform::PlaceWhenLaidOut() {
    // Recording the current local position as written makes GetAnchoredPosition return the stored
    // value. A local position set after this differs from it and takes over.
    m_writtenLocal = LocalXY();
    m_placePending = true;
}

}  // namespace engine
