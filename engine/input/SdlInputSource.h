#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/InputSource.h"

union SDL_Event;

namespace engine {

// Turns the window's SDL events into engine input events and hands them over at the next poll.
// The window code calls Translate for every event it takes from SDL (main thread); no SDL
// call is made here, so synthetic events work without a display.
//
// The left mouse button is pointer 0, the right and middle buttons are mouse buttons 1 and 2.
// Fingers get the smallest pointer id not in use (0 for the first one, unless the left button
// is held). Events SDL made up from the other kind (mouse from touch, touch from mouse) are
// skipped. SDL's y runs down from the top; the engine's runs up from the bottom. Positions and
// the screen size are in the window's units; losing focus cancels every held pointer.
class SdlInputSource final : public InputSource {
public:
    SdlInputSource(int windowWidth, int windowHeight, float dpi = 0.0f);

    // True when the event was input (or a window size or focus change) and was taken.
    bool Translate(const SDL_Event& event);

    void Poll(std::uint64_t frame, std::vector<InputEvent>& events) override;

private:
    struct Finger {
        std::int64_t touchId;
        std::int64_t fingerId;
        int pointerId;
    };

    void MouseButton(const SDL_Event& event, bool down);
    void MouseMotion(const SDL_Event& event);
    void FingerEvent(const SDL_Event& event);
    bool KeyEvent(const SDL_Event& event);
    bool WindowEvent(const SDL_Event& event);
    void CancelAll();
    bool FingerHolds(int pointerId) const;
    int FreePointerId() const;
    Vector2 FromWindow(int x, int y) const;
    Vector2 FromNormalized(float x, float y) const;

    std::vector<InputEvent> m_pending;
    std::vector<Finger> m_fingers;
    bool m_leftHeld = false;
    std::array<bool, 2> m_otherButtonsHeld{};  // right, middle
    Vector2 m_mousePosition{};
    int m_width;
    int m_height;
    float m_dpi;
};

}  // namespace engine
