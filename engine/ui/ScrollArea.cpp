/*
 * Moves a content object under a window along the enabled axes and keeps it in bounds. OnDrag
 * converts the pointer's movement to local units for ScrollBy, which finds the content with
 * ContentRect, has BoundedShift correct the wanted move through AxisShift, and adds the result to
 * the anchored position. Scrolling measures against the area's local rectangle, whereas GetWindow
 * returns the world one. Without a content object, scrolling does nothing.
 */
#include "engine/ui/ScrollArea.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The shift along one axis that brings [low, high] within [windowLow, windowHigh] when it is
// the longer, or its `start` edge onto the window's when it is not.
float AxisShift(float low, float high, float windowLow, float windowHigh, bool startIsHigh) {
    if (high - low <= windowHigh - windowLow) {
        return startIsHigh ? windowHigh - high : windowLow - low;
    }
    // Longer content may not leave a gap at either end. With a window of 0 to 100, content at 10
    // to 210 shifts by -10 and content at -150 to 50 shifts by +50.
    if (low > windowLow) {
        return windowLow - low;
    }
    if (high < windowHigh) {
        return windowHigh - high;
    }
    return 0.0f;
}

}  // namespace

Rect Intersect(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.xMin(), b.xMin());
    const float yMin = std::max(a.yMin(), b.yMin());
    const float xMax = std::min(a.xMax(), b.xMax());
    const float yMax = std::min(a.yMax(), b.yMax());
    // Rectangles that merely touch along an edge count as not meeting.
    if (xMax <= xMin || yMax <= yMin) {
        return {a.x, a.y, 0.0f, 0.0f};
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

ScrollArea::ScrollArea(const ScrollArea& other)
    : Behaviour(other),
      m_content(other.m_content),
      m_horizontal(other.m_horizontal),
      m_vertical(other.m_vertical) {}

void ScrollArea::Reflect(TypeBuilder<ScrollArea>& t) {
    t.Field("m_content", &ScrollArea::m_content)
        .Field("m_horizontal", &ScrollArea::m_horizontal)
        .Field("m_vertical", &ScrollArea::m_vertical)
        .Method("ScrollToStart", &ScrollArea::ScrollToStart);
}

Rect ScrollArea::GetWindow() const {
    return RectTransform::Of(*GetGameObject()).GetWorldRect();
}

// Adds the local position to the content's own rectangle without applying rotation or scale, so
// the result holds only for content that has neither.
Rect ScrollArea::ContentRect(const RectTransform& content) const {
    const Rect own = content.GetRect();
    const Vector2 position{content.GetTransform()->GetLocalPosition()};
    return {own.x + position.x, own.y + position.y, own.width, own.height};
}

// Returns the wanted shift plus its correction, not the correction alone. For a window of 0 to 100
// and content at -100 to 100 vertically, a wanted +120 would give 20 to 220, so AxisShift adds -20
// and the result is 100. The start edge is the low one for x and the high one for y, which is the
// upper-left corner.
Vector2 ScrollArea::BoundedShift(Vector2 shift, const Rect& content, const Rect& window) const {
    const Rect moved{content.x + shift.x, content.y + shift.y, content.width, content.height};
    Vector2 bounded = shift;
    bounded.x += AxisShift(moved.xMin(), moved.xMax(), window.xMin(), window.xMax(), false);
    bounded.y += AxisShift(moved.yMin(), moved.yMax(), window.yMin(), window.yMax(), true);
    return bounded;
}

void ScrollArea::ScrollBy(Vector2 delta) {
    GameObject* content = m_content.Get();
    if (!content) {
        return;
    }
    RectTransform& contentRect = RectTransform::Of(*content);
    const Vector2 wanted{m_horizontal ? delta.x : 0.0f, m_vertical ? delta.y : 0.0f};
    const Rect window = RectTransform::Of(*GetGameObject()).GetRect();
    Vector2 shift = BoundedShift(wanted, ContentRect(contentRect), window);
    // Masked a second time because BoundedShift can return a correction on a disabled axis even
    // though the wanted move there was zero.
    if (!m_horizontal) {
        shift.x = 0.0f;
    }
    if (!m_vertical) {
        shift.y = 0.0f;
    }
    if (shift != Vector2{}) {
        contentRect.SetAnchoredPosition(contentRect.GetAnchoredPosition() + shift);
    }
}

// Aligns both axes, including disabled ones, and applies no bounds.
void ScrollArea::ScrollToStart() {
    GameObject* content = m_content.Get();
    if (!content) {
        return;
    }
    RectTransform& contentRect = RectTransform::Of(*content);
    const Rect window = RectTransform::Of(*GetGameObject()).GetRect();
    const Rect current = ContentRect(contentRect);
    const Vector2 shift{window.xMin() - current.xMin(), window.yMax() - current.yMax()};
    if (shift != Vector2{}) {
        contentRect.SetAnchoredPosition(contentRect.GetAnchoredPosition() + shift);
    }
}

void ScrollArea::OnDrag(PointerEventData& data) {
    // Dividing by the scale keeps the content under the pointer: a movement of 30 at scale 1.5 is
    // 20 local units. A zero scale has no such conversion, so the drag is ignored.
    const Vector3 scale = GetTransform()->GetLossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return;
    }
    ScrollBy({data.delta.x / scale.x, data.delta.y / scale.y});
}

}  // namespace engine
