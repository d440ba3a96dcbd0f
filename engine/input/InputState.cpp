/*
 * Folds a frame's raw events into state that can be queried. StartFrame forgets what was true only
 * for the previous frame, Apply changes pointers, buttons and keys in event order, and FinishFrame
 * derives deltas and the Moved phase and publishes the touch list. Presses and releases count only
 * when they change the held state, so repeated or stray events leave no trace. The three steps
 * must keep this order.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {
namespace {

bool IsOver(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

constexpr PressState kReleased{};

}  // namespace

void PressState::Press() {
    // Leaves up alone: a release followed by a new press in one frame gives down, up and held all
    // true.
    held = true;
    down = true;
}

void PressState::Release() {
    held = false;
    up = true;
}

void PressState::NewFrame() {
    // held is kept, since it lasts until a release; only the one-frame edges are cleared.
    down = false;
    up = false;
}

void InputState::BeginFrame(const std::vector<InputEvent>& events) {
    StartFrame();
    for (const InputEvent& event : events) {
        Apply(event);
    }
    FinishFrame();
}

const Touch* InputState::FindTouch(int pointerId) const {
    const Pointer* pointer = FindPointer(pointerId);
    return pointer ? &pointer->touch : nullptr;
}

bool InputState::GetPointerDown(int pointerId) const {
    const Pointer* pointer = FindPointer(pointerId);
    return pointer && pointer->press.down;
}

bool InputState::GetPointer(int pointerId) const {
    const Pointer* pointer = FindPointer(pointerId);
    return pointer && pointer->press.held;
}

bool InputState::GetPointerUp(int pointerId) const {
    const Pointer* pointer = FindPointer(pointerId);
    return pointer && pointer->press.up;
}

bool InputState::GetMouseButtonDown(int button) const {
    // Button 0 is answered from pointer 0 and its slot in m_mouseButtons is never pressed, so the
    // mouse and the first finger cannot disagree.
    if (button == 0) {
        return GetPointerDown(0);
    }
    return button > 0 && button < kMouseButtonCount && m_mouseButtons[button].down;
}

bool InputState::GetMouseButton(int button) const {
    if (button == 0) {
        return GetPointer(0);
    }
    return button > 0 && button < kMouseButtonCount && m_mouseButtons[button].held;
}

bool InputState::GetMouseButtonUp(int button) const {
    if (button == 0) {
        return GetPointerUp(0);
    }
    return button > 0 && button < kMouseButtonCount && m_mouseButtons[button].up;
}

void InputState::StartFrame() {
    // Must come before the phases are reset below, or ended touches would turn Stationary and stay
    // forever. They survive exactly one frame, so that game code can see the end.
    std::erase_if(m_pointers, [](const Pointer& pointer) { return IsOver(pointer.touch); });
    for (Pointer& pointer : m_pointers) {
        pointer.touch.phase = TouchPhase::Stationary;
        // The position left by the previous frame becomes the base of this frame's delta.
        pointer.frameStart = pointer.touch.position;
        pointer.press.NewFrame();
    }
    for (PressState& button : m_mouseButtons) {
        button.NewFrame();
    }
    for (PressState& key : m_keys) {
        key.NewFrame();
    }
    m_pointerEvents.clear();
}

void InputState::Apply(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::PointerDown:
            PointerDown(event.id, event.position);
            break;
        case InputEventType::PointerMove:
            PointerMove(event.id, event.position);
            break;
        case InputEventType::PointerUp:
            PointerEnd(event.id, event.position, false);
            break;
        case InputEventType::PointerCancel:
            PointerEnd(event.id, event.position, true);
            break;
        case InputEventType::MouseMove:
            // Hovering moves only the mouse position; it touches no pointer and adds no pointer
            // event.
            m_mousePosition = event.position;
            break;
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp:
            MouseButton(event.type == InputEventType::MouseButtonDown, event.id, event.position);
            break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            Key(event.type == InputEventType::KeyDown, event.key);
            break;
        case InputEventType::ScreenChanged:
            m_screenWidth = event.width;
            m_screenHeight = event.height;
            m_dpi = event.dpi;
            break;
    }
}

void InputState::PointerDown(int id, Vector2 position) {
    Pointer* pointer = FindPointer(id);
    // A second press of a held pointer is dropped, so it cannot restart the touch or set down
    // again.
    if (pointer && pointer->press.held) {
        return;
    }
    // A pointer released earlier in this frame is still listed. Pressing it again reuses that
    // entry, its place in the order and its frameStart; a second entry would make lookups by id
    // ambiguous.
    if (!pointer) {
        pointer = &m_pointers.emplace_back();
        pointer->touch.fingerId = id;
        // A new touch has no earlier position, so its delta is measured from where it was pressed.
        pointer->frameStart = position;
    }
    pointer->touch.phase = TouchPhase::Began;
    pointer->touch.position = position;
    pointer->press.Press();
    if (id == 0) {
        m_mousePosition = position;
    }
    m_pointerEvents.push_back({id, PointerEventType::Down, position});
}

void InputState::PointerMove(int id, Vector2 position) {
    Pointer* pointer = FindPointer(id);
    // A pointer that ended this frame can still be found, so held is checked too; otherwise a late
    // move would shift a finished touch.
    if (!pointer || !pointer->press.held) {
        return;
    }
    pointer->touch.position = position;
    if (id == 0) {
        m_mousePosition = position;
    }
    // Every accepted move is recorded, while the touch list shows only the last position of the
    // frame.
    m_pointerEvents.push_back({id, PointerEventType::Move, position});
}

void InputState::PointerEnd(int id, Vector2 position, bool canceled) {
    Pointer* pointer = FindPointer(id);
    // An end without a press, or a second end, is ignored, so each accepted press gets at most one
    // Up or Cancel.
    if (!pointer || !pointer->press.held) {
        return;
    }
    pointer->touch.position = position;
    pointer->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    // A cancel also sets up; only the phase and the event type tell it from a normal release.
    pointer->press.Release();
    if (id == 0) {
        m_mousePosition = position;
    }
    m_pointerEvents.push_back(
        {id, canceled ? PointerEventType::Cancel : PointerEventType::Up, position});
}

void InputState::MouseButton(bool down, int button, Vector2 position) {
    if (button == 0) {
        if (down) {
            PointerDown(0, position);
        } else {
            PointerEnd(0, position, false);
        }
        return;
    }
    // Done before the range check, so even a button that is not tracked updates the mouse
    // position.
    m_mousePosition = position;
    if (button < 0 || button >= kMouseButtonCount) {
        return;
    }
    PressState& state = m_mouseButtons[button];
    // Only a change of held counts: a repeated down does not set down again in a later frame.
    if (down && !state.held) {
        state.Press();
    } else if (!down && state.held) {
        state.Release();
    }
}

void InputState::Key(bool down, KeyCode key) {
    // Count is the size of m_keys and so one past its last index; None stands for no key and is
    // never stored.
    if (key == KeyCode::None || key == KeyCode::Count) {
        return;
    }
    PressState& state = m_keys[static_cast<std::size_t>(key)];
    if (down && !state.held) {
        state.Press();
    } else if (!down && state.held) {
        state.Release();
    }
}

void InputState::FinishFrame() {
    m_touches.clear();
    for (Pointer& pointer : m_pointers) {
        const bool begun = pointer.touch.phase == TouchPhase::Began;
        // Net movement over the frame: from (100, 200) through (130, 200) to (110, 205) gives (10,
        // 5). A finger that returns to its start gives zero and stays Stationary.
        pointer.touch.deltaPosition = pointer.touch.position - pointer.frameStart;
        // Began, Ended and Canceled win over Moved, so a touch that moved in its first or last
        // frame still shows that edge.
        if (!begun && !IsOver(pointer.touch) && pointer.touch.deltaPosition != vec2::zero) {
            pointer.touch.phase = TouchPhase::Moved;
        }
        m_touches.push_back(pointer.touch);
    }
}

InputState::Pointer* InputState::FindPointer(int id) {
    auto found = std::find_if(m_pointers.begin(), m_pointers.end(), [id](const Pointer& pointer) {
        return pointer.touch.fingerId == id;
    });
    return found != m_pointers.end() ? &*found : nullptr;
}

const InputState::Pointer* InputState::FindPointer(int id) const {
    // Reuses the other overload; the cast is sound because the search changes nothing.
    return const_cast<InputState*>(this)->FindPointer(id);
}

const PressState& InputState::KeyState(KeyCode key) const {
    if (key == KeyCode::None || key == KeyCode::Count) {
        // A constant with static lifetime, so the returned reference stays valid.
        return kReleased;
    }
    return m_keys[static_cast<std::size_t>(key)];
}

}  // namespace engine
