/*
 * Turns raw pointer events into calls on the handler interfaces. Dispatch routes each event to
 * Press, Move or Release, and all three go through Track, which raycasts the new position and
 * updates hover before any press, drag or click handler runs. A pointer has state in m_pointers
 * only between its down and its up or cancel, so hover is followed only while it is held. Handlers
 * may destroy objects at any call, which is why targets are kept as Ref and read again after
 * handlers have run.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventExecution.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Lists the hit and its ancestors, deepest first; empty for a null hit, which is how UpdateHover
// expresses leaving everything.
std::vector<Ref<GameObject>> ChainFrom(GameObject* hit) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* at = hit ? hit->GetTransform() : nullptr; at; at = at->GetParent()) {
        chain.emplace_back(at->GetGameObject());
    }
    return chain;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const Ref<GameObject>& object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

}  // namespace

EventSystem::EventSystem(UiSystem& ui) : m_ui(ui) {}

EventSystem* EventSystem::Current() {
    UiSystem* system = UiSystem::Current();
    return system ? &system->GetEventSystem() : nullptr;
}

// A function-local static, so subscriptions belong to no single EventSystem and last across
// engines.
Signal<const SelectablePress&>& EventSystem::SelectablePressed() {
    static Signal<const SelectablePress&> signal;
    return signal;
}

// An inactive object is only hidden from the caller: m_selected keeps it, so it is reported again
// once it is active.
GameObject* EventSystem::GetCurrentSelectedGameObject() const {
    GameObject* selected = m_selected.Get();
    return selected && selected->IsActiveInHierarchy() ? selected : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // Without this guard a handler that selects something would nest a second change inside the
    // first, and the select and deselect calls would no longer pair up.
    if (m_changingSelection) {
        Log::Warning("EventSystem: selection changed from a select or deselect handler; ignored");
        return;
    }
    if (m_selected == object) {
        return;
    }
    m_changingSelection = true;
    const Ref<GameObject> previous = m_selected;
    // Stored before the handlers run, so an OnDeselect that asks for the current selection already
    // sees the new one.
    m_selected = object;
    ui_events::Execute<IDeselectHandler>(previous.Get(), "OnDeselect",
                                         [](IDeselectHandler& handler) { handler.OnDeselect(); });
    // Read again from m_selected because OnDeselect may have destroyed the object; Execute does
    // nothing for null.
    ui_events::Execute<ISelectHandler>(m_selected.Get(), "OnSelect",
                                       [](ISelectHandler& handler) { handler.OnSelect(); });
    m_changingSelection = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // A held pointer answers from its last raycast. Once released it answers from
    // m_releasedOverUi, which lasts until the next Dispatch. A pointer that is in neither gives
    // false.
    if (const auto held = m_pointers.find(pointerId); held != m_pointers.end()) {
        return held->second.data.pointerCurrentRaycast.IsSet();
    }
    const auto released = m_releasedOverUi.find(pointerId);
    return released != m_releasedOverUi.end() && released->second;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
    std::vector<DrawnGraphic> graphics;
    const std::vector<Canvas*> canvases = m_ui.GetCanvasesInDrawOrder();
    // Both loops run backwards through draw order, so what is drawn last, and is thus on top, is
    // tested first. Canvases further back are not collected once a hit is found.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        graphics.clear();
        (*canvas)->CollectGraphics(graphics);
        for (auto drawn = graphics.rbegin(); drawn != graphics.rend(); ++drawn) {
            // The cheap flags and the clip come first; a null clip means the graphic is not
            // clipped. A graphic that fails any test lets the search go on to whatever lies behind
            // it.
            if (drawn->graphic->IsRaycastTarget() && drawn->group.blocksRaycasts &&
                (!drawn->clip || drawn->clip->Contains(screenPoint)) &&
                drawn->graphic->Raycast(screenPoint, drawn->rect)) {
                return drawn->graphic->GetGameObject();
            }
        }
    }
    return nullptr;
}

void EventSystem::Dispatch(const std::vector<PointerEvent>& events) {
    m_releasedOverUi.clear();
    for (const PointerEvent& event : events) {
        switch (event.type) {
            case PointerEventType::Down:
                Press(event.pointerId, event.position);
                break;
            case PointerEventType::Move:
                // Moves of a pointer that is not pressed are dropped.
                if (auto state = m_pointers.find(event.pointerId); state != m_pointers.end()) {
                    Move(state->second, event.position);
                }
                break;
            case PointerEventType::Up:
            case PointerEventType::Cancel:
                Release(event.pointerId, event.position, event.type == PointerEventType::Cancel);
                break;
        }
    }
}

void EventSystem::Press(int pointerId, Vector2 position) {
    // A second down for a pointer still held first cancels the old press, so its target gets its
    // up and end-drag calls but no click, and the new press starts from fresh state.
    if (m_pointers.contains(pointerId)) {
        Release(pointerId, position, true);
    }
    PointerState& state = m_pointers[pointerId];
    PointerEventData& data = state.data;
    data.pointerId = pointerId;
    // Set before Track, which computes delta from the stored position, so a press starts with a
    // zero delta.
    data.position = position;
    data.pressPosition = position;
    data.eligibleForClick = true;
    const Ref<GameObject> hit = Track(state, position);

    // Must come before the down handlers: a control that selects itself in OnPointerDown would
    // otherwise be deselected at once.
    ClearSelectionUnlessUnder(hit.Get());
    GameObject* press = ui_events::ExecuteHierarchy<IPointerDownHandler>(
        hit.Get(), "OnPointerDown",
        [&data](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    // Looked up apart from the down handler because they can be different objects, such as a child
    // that takes the down and a parent that takes the click. With no down handler, the click
    // handler becomes pointerPress and so gets the OnPointerUp.
    GameObject* clickHandler = ui_events::GetEventHandler<IPointerClickHandler>(hit.Get());
    data.pointerPress = press ? press : clickHandler;
    state.clickTarget = clickHandler;
    data.pointerDrag = ui_events::GetEventHandler<IDragHandler>(hit.Get());
    AnnouncePressedSelectable(pointerId);
}

void EventSystem::Move(PointerState& state, Vector2 position) {
    PointerEventData& data = state.data;
    Track(state, position);
    // With the default threshold of 10, a press at (100, 100) starts dragging at (106, 108), since
    // the length of (6, 8) is exactly 10. The distance is measured from the press, so slow
    // movement adds up.
    if (data.pointerDrag && !data.dragging &&
        glm::length(position - data.pressPosition) >= m_dragThreshold) {
        ui_events::Execute<IBeginDragHandler>(
            data.pointerDrag.Get(), "OnBeginDrag",
            [&data](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
        data.dragging = true;
        // When another object takes over the drag, as when a button lies inside a dragged list,
        // the pressed object is released now and loses its click. If one object has both roles, it
        // keeps the press and can still be clicked after the drag.
        if (data.pointerPress != data.pointerDrag) {
            ui_events::Execute<IPointerUpHandler>(
                data.pointerPress.Get(), "OnPointerUp",
                [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress.Reset();
        }
    }
    // Not an else: the move that starts the drag also delivers the first OnDrag.
    if (data.dragging) {
        ui_events::Execute<IDragHandler>(data.pointerDrag.Get(), "OnDrag",
                                         [&data](IDragHandler& handler) { handler.OnDrag(data); });
    }
}

void EventSystem::Release(int pointerId, Vector2 position, bool canceled) {
    const auto found = m_pointers.find(pointerId);
    if (found == m_pointers.end()) {
        return;
    }
    // Taken out of the map before any handler runs, so handlers already find the pointer released
    // and the state lives on locally until the last call. The order is up, click, end drag, then
    // exits.
    PointerState state = std::move(found->second);
    m_pointers.erase(found);
    PointerEventData& data = state.data;
    const Ref<GameObject> hit = Track(state, position);
    m_releasedOverUi[pointerId] = hit.IsSet();

    ui_events::Execute<IPointerUpHandler>(
        data.pointerPress.Get(), "OnPointerUp",
        [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    const Ref<GameObject> clickUnder = ui_events::GetEventHandler<IPointerClickHandler>(hit.Get());
    // The click needs the same click handler under the release as under the press. The hit
    // graphics may differ, for example a button's label and its background.
    if (!canceled && data.eligibleForClick && clickUnder && state.clickTarget == clickUnder) {
        ui_events::Execute<IPointerClickHandler>(
            clickUnder.Get(), "OnPointerClick",
            [&data](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    if (data.dragging) {
        ui_events::Execute<IEndDragHandler>(
            data.pointerDrag.Get(), "OnEndDrag",
            [&data](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
    data.dragging = false;
    // A null hit makes an empty chain, so whatever is still hovered gets its exit.
    UpdateHover(state, nullptr);
}

GameObject* EventSystem::Track(PointerState& state, Vector2 position) {
    PointerEventData& data = state.data;
    // Must precede the next line, which overwrites the old position.
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = RaycastTop(position);
    UpdateHover(state, data.pointerCurrentRaycast.Get());
    // Read again through the Ref, since an enter or exit handler may have destroyed the hit.
    return data.pointerCurrentRaycast.Get();
}

void EventSystem::UpdateHover(PointerState& state, GameObject* hit) {
    std::vector<Ref<GameObject>> entered = ChainFrom(hit);
    // The new chain is stored first and the loops use local copies. Moving from Panel/A to Panel/B
    // exits A and enters B; Panel is in both chains and gets neither call.
    const std::vector<Ref<GameObject>> left = std::exchange(state.hovered, entered);
    PointerEventData& data = state.data;
    for (const Ref<GameObject>& object : left) {
        if (!Contains(entered, object)) {
            ui_events::Execute<IPointerExitHandler>(
                object.Get(), "OnPointerExit",
                [&data](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
        }
    }
    for (const Ref<GameObject>& object : entered) {
        if (!Contains(left, object)) {
            ui_events::Execute<IPointerEnterHandler>(
                object.Get(), "OnPointerEnter",
                [&data](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
        }
    }
}

void EventSystem::ClearSelectionUnlessUnder(GameObject* hit) {
    GameObject* under = ui_events::GetEventHandler<ISelectHandler>(hit);
    const Selectable* control = under ? under->GetComponent<Selectable>() : nullptr;
    // The selection survives only a press whose nearest select handler is the selected object
    // itself, and not if that is a Selectable that is no longer interactable. A press on empty
    // space gives a null handler and clears it.
    const bool keeps =
        under && under == GetCurrentSelectedGameObject() && (!control || control->IsInteractable());
    if (!keeps) {
        SetSelectedGameObject(nullptr);
    }
}

// Runs last in Press, so it sees the selection the down handlers left, including one kept from an
// earlier press.
void EventSystem::AnnouncePressedSelectable(int pointerId) {
    GameObject* selected = GetCurrentSelectedGameObject();
    if (selected && selected->GetComponent<Selectable>()) {
        SelectablePressed().Raise({selected, selected->GetTag(), pointerId});
    }
}

}  // namespace engine
