#pragma once

#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {

// One pointer as the event system tracks it, handed to every handler call about it. Positions
// are screen pixels from the bottom-left.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};
    // Movement since the previous event of this pointer.
    Vector2 delta{};
    Vector2 pressPosition{};
    // The object under the pointer now (the top-most hit graphic's), or none.
    Ref<GameObject> pointerCurrentRaycast;
    // The object that took the press (its down or click handler), or none.
    Ref<GameObject> pointerPress;
    // The object that takes the drags of this press, or none.
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    // Whether releasing now would click: false once the press moved to another object's drag.
    bool eligibleForClick = false;
};

// Handler interfaces: a component implements the ones it wants. Press, release, click and the
// start of a drag go to the nearest object up the hierarchy from the hit that has a handler of
// that kind; enter and exit go to every object along the hit's hierarchy that the pointer came
// into or left. A handler on a behaviour is called only while it is active and enabled.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// Selection changes, to the object selected and the one that loses it.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
