/*
 * Forwards each static question to the InputState of the current engine's InputSystem, looked up
 * again at every call. State() hides the case of no engine or no InputSystem by giving an empty
 * state, so the readers need no null checks. The state changes only when InputSystem begins a
 * frame, so answers agree within a frame.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// HasCurrent is asked before Current, and callers must expect nullptr.
InputSystem* System() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr;
}

const InputState& State() {
    // Static because the getters return references into it; it never receives events, so it reads
    // no touches, nothing pressed and the default screen size.
    static const InputState kNoInput;
    const InputSystem* system = System();
    return system ? system->GetState() : kNoInput;
}

}  // namespace

int Input::TouchCount() {
    return static_cast<int>(State().GetTouches().size());
}

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = State().GetTouches();
    // Negative indexes are refused before the vector is read; with two touches only 0 and 1 pass.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input: no touch at index " + std::to_string(index));
        return {};
    }
    return touches[index];
}

const std::vector<Touch>& Input::GetTouches() {
    // A reference to the state's own vector, which the next frame refills; copy it to keep touches
    // longer.
    return State().GetTouches();
}

bool Input::GetPointerDown(int pointerId) {
    return State().GetPointerDown(pointerId);
}
bool Input::GetPointer(int pointerId) {
    return State().GetPointer(pointerId);
}
bool Input::GetPointerUp(int pointerId) {
    return State().GetPointerUp(pointerId);
}
const std::vector<PointerEvent>& Input::GetPointerEvents() {
    return State().GetPointerEvents();
}

bool Input::GetMouseButtonDown(int button) {
    return State().GetMouseButtonDown(button);
}
bool Input::GetMouseButton(int button) {
    return State().GetMouseButton(button);
}
bool Input::GetMouseButtonUp(int button) {
    return State().GetMouseButtonUp(button);
}
Vector3 Input::MousePosition() {
    return State().GetMousePosition();
}

bool Input::GetKey(KeyCode key) {
    return State().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return State().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return State().GetKeyUp(key);
}

bool Input::IsCursorVisible() {
    const InputSystem* system = System();
    // Without an InputSystem the cursor counts as visible, and setting it does nothing.
    return !system || system->IsCursorVisible();
}

void Input::SetCursorVisible(bool visible) {
    if (InputSystem* system = System()) {
        system->SetCursorVisible(visible);
    }
}

int Screen::Width() {
    return State().GetScreenWidth();
}
int Screen::Height() {
    return State().GetScreenHeight();
}
Vector2 Screen::Size() {
    return {static_cast<float>(Width()), static_cast<float>(Height())};
}
float Screen::Dpi() {
    return State().GetDpi();
}

}  // namespace engine
