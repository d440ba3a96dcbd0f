/*
 * Factories that build one InputEvent for each kind of change. Each sets the type and the fields
 * that kind uses and leaves the others at their defaults, so a reader must look at the type first.
 */
#include "engine/input/InputSource.h"

namespace engine {

InputEvent InputEvent::Pointer(InputEventType type, int pointerId, Vector2 position) {
    InputEvent event;
    event.type = type;
    event.id = pointerId;
    event.position = position;
    return event;
}

InputEvent InputEvent::MouseButton(bool down, int button, Vector2 position) {
    InputEvent event;
    event.type = down ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp;
    // id holds a button number here and a pointer id in Pointer events; the type tells them apart.
    event.id = button;
    event.position = position;
    return event;
}

InputEvent InputEvent::MouseMove(Vector2 position) {
    InputEvent event;
    event.type = InputEventType::MouseMove;
    // Carries no pointer id, because hovering belongs to no pressed pointer.
    event.position = position;
    return event;
}

InputEvent InputEvent::Key(bool down, KeyCode key) {
    InputEvent event;
    event.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    event.key = key;
    return event;
}

InputEvent InputEvent::Screen(int width, int height, float dpi) {
    InputEvent event;
    event.type = InputEventType::ScreenChanged;
    event.width = width;
    event.height = height;
    event.dpi = dpi;
    return event;
}

}  // namespace engine
