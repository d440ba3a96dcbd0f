#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine {

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerCancel,
    MouseMove,        // the mouse moved with no pointer change (hover)
    MouseButtonDown,  // button 0 is pointer 0; buttons 1 (right) and 2 (middle) are mouse only
    MouseButtonUp,
    KeyDown,
    KeyUp,
    ScreenChanged,  // size in pixels and dots per inch (0: unknown)
};

// One raw input change reported by a source. Positions are pixels from the bottom-left, y up.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    int id = 0;  // pointer id or mouse button
    Vector2 position{};
    KeyCode key = KeyCode::None;
    int width = 0;
    int height = 0;
    float dpi = 0.0f;

    static InputEvent Pointer(InputEventType type, int pointerId, Vector2 position);
    static InputEvent MouseButton(bool down, int button, Vector2 position);
    static InputEvent MouseMove(Vector2 position);
    static InputEvent Key(bool down, KeyCode key);
    static InputEvent Screen(int width, int height, float dpi);
};

// Where input comes from: a platform translator or a script. Polled once per frame, at the
// start of the frame, on the main thread.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that arrived since the previous poll, oldest first. frame is the
    // engine's frame count for the frame being started.
    virtual void Poll(std::uint64_t frame, std::vector<InputEvent>& events) = 0;
};

}  // namespace engine
