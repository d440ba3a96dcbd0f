#pragma once

namespace QvGameplay {

// The pointer buttons through the framework's gated input (the facade's input controller):
// false while no controller is registered. Finger index 0 is the first finger or the left
// mouse button. Main thread.
class QvInput {
public:
    static bool GetMouseButtonDown(int fingerIndex);
    static bool GetMouseButton(int fingerIndex);
    static bool GetMouseButtonUp(int fingerIndex);
};

}  // namespace QvGameplay
