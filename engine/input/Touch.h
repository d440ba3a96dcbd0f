#pragma once

#include "engine/math/Vector.h"

// What game code reads of the pointers. Positions are in pixels from the bottom-left corner of
// the screen, y up.
namespace engine {

enum class TouchPhase {
    Began,       // pressed this frame
    Moved,       // held, and moved this frame
    Stationary,  // held, and not moved this frame
    Ended,       // released this frame
    Canceled,    // taken away by the system this frame (focus lost)
};

// One pointer that is down, or went up this frame. On desktop the left mouse button is pointer 0.
struct Touch {
    int fingerId = 0;
    Vector2 position{};
    // Movement since the previous frame (since the press for a touch that began this frame).
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerEventType { Down, Move, Up, Cancel };

// One pointer change, in the order it happened within the frame: the UI event system's input.
struct PointerEvent {
    int pointerId = 0;
    PointerEventType type = PointerEventType::Down;
    Vector2 position{};
};

}  // namespace engine
