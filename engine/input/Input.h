#pragma once

#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace engine {

// Static access to this frame's input, as game code reads it: the current engine's
// InputSystem, or no input at all when it has none. Main thread only.
class Input {
public:
    static int TouchCount();
    // The index-th touch of this frame (see GetTouches); a default touch, with an error, when
    // index is out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& GetTouches();

    // By pointer id (fingerId): pressed this frame, held, released or canceled this frame.
    static bool GetPointerDown(int pointerId);
    static bool GetPointer(int pointerId);
    static bool GetPointerUp(int pointerId);
    static const std::vector<PointerEvent>& GetPointerEvents();

    // Buttons 0 (left; the same as pointer 0, so the first finger on a phone), 1 right, 2 middle.
    static constexpr int kPrimaryButton = 0;
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom-left, z 0.
    static Vector3 MousePosition();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static bool IsCursorVisible();
    static void SetCursorVisible(bool visible);
};

// The screen (window) size in pixels and the platform's dots per inch (0 when unknown).
class Screen {
public:
    static int Width();
    static int Height();
    static Vector2 Size();
    static float Dpi();
};

}  // namespace engine
