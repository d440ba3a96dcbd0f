#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Signal.h"

namespace engine {

class UiSystem;

// A press that left a selectable control selected: the control's object and tag, on the frame
// of the press (haptic and sound services decide what answers it).
struct SelectablePress {
    Ref<GameObject> object;
    std::string tag;
    int pointerId = 0;
};

// Turns the frame's pointer events into interface events: press, release, click, drag (begin,
// drag, end), enter and exit, to the top-most raycast target under the pointer (canvases by
// sorting order, graphics by hierarchy order; canvas groups that do not block raycasts let the
// pointer through), bubbling up the hierarchy to the nearest handler.
//
// Selection: a press on a selectable control selects it; any other press clears the
// selection. Both happen while the events are dispatched, at the start of the frame, so the
// frame's Update sees them. A destroyed or inactive object is never the selected one.
// Owned by the UiSystem; main thread.
class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    explicit EventSystem(UiSystem& ui);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The current engine's event system; nullptr without a UiSystem.
    static EventSystem* Current();
    // Raised after every press that leaves a selectable control selected.
    static Signal<const SelectablePress&>& SelectablePressed();

    GameObject* GetCurrentSelectedGameObject() const;
    // Deselects the previous object, then selects this one (nullptr: none). Ignored, with a
    // warning, from inside a select or deselect handler.
    void SetSelectedGameObject(GameObject* object);

    // Pixels a pointer must move from its press before it drags.
    float GetDragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }

    // Whether the pointer is held over an interface graphic, or was released over one this
    // frame.
    bool IsPointerOverGameObject(int pointerId) const;
    // The object of the top-most raycast target under a screen point; nullptr when none.
    GameObject* RaycastTop(Vector2 screenPoint) const;

    // One frame's pointer events, in order (the input system's dispatch).
    void Dispatch(const std::vector<PointerEvent>& events);

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;  // the hit and its parents, deepest first
        Ref<GameObject> clickTarget;
    };

    void Press(int pointerId, Vector2 position);
    void Move(PointerState& state, Vector2 position);
    void Release(int pointerId, Vector2 position, bool canceled);
    GameObject* Track(PointerState& state, Vector2 position);
    void UpdateHover(PointerState& state, GameObject* hit);
    void ClearSelectionUnlessUnder(GameObject* hit);
    void AnnouncePressedSelectable(int pointerId);

    UiSystem& m_ui;
    std::map<int, PointerState> m_pointers;
    std::map<int, bool> m_releasedOverUi;
    Ref<GameObject> m_selected;
    float m_dragThreshold = kDefaultDragThreshold;
    bool m_changingSelection = false;
};

}  // namespace engine
