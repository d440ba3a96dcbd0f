#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class GameObject;
class RectTransform;

// A window onto a larger content object: graphics below it are drawn and hit only inside its
// rectangle (nested areas clip to the overlap), and dragging anywhere inside it moves the
// content along the enabled axes, kept so that the content covers the window where it is large
// enough and stays at the window's upper-left corner where it is not. The content is a child of
// the area, unrotated and unscaled, usually a layout group that fits its size to its children.
// A drag that starts on a button inside takes the press from it (no click). Give the area a
// graphic (a transparent image will do) to catch drags between the content's children. Main
// thread.
class ScrollArea final : public Behaviour, public IDragHandler {
    ENGINE_COMPONENT(ScrollArea, "ScrollArea")
public:
    ScrollArea() = default;
    ScrollArea(const ScrollArea& other);
    static void Reflect(TypeBuilder<ScrollArea>& t);

    GameObject* GetContent() const { return m_content.Get(); }
    void SetContent(GameObject* content) { m_content = content; }
    bool GetHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool GetVertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }

    // Moves the content by `delta` canvas units, then keeps it within bounds.
    void ScrollBy(Vector2 delta);
    // Puts the content's upper-left corner at the window's.
    void ScrollToStart();

    // The screen rectangle graphics below the area are clipped to (the canvas narrows it to
    // the overlap with the windows of areas above).
    Rect GetWindow() const;

    void OnDrag(PointerEventData& data) override;

private:
    // The content's rectangle in the area's local space.
    Rect ContentRect(const RectTransform& content) const;
    Vector2 BoundedShift(Vector2 shift, const Rect& content, const Rect& window) const;

    Ref<GameObject> m_content;
    bool m_horizontal = false;
    bool m_vertical = true;
};

// The overlap of two rectangles; an empty rectangle at the first's corner when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace engine
