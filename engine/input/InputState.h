#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/Touch.h"

namespace engine {

// Held, pressed this frame, released this frame. A press and a release within one frame give
// down and up both true, held false.
struct PressState {
    bool held = false;
    bool down = false;
    bool up = false;

    void Press();
    void Release();
    void NewFrame();
};

// The input of one frame, built from the frame's events: touches with their phases, mouse
// buttons and position, keys, screen size. Pointer 0 is also mouse button 0 and drives the
// mouse position, whether it comes from the mouse or from the first finger. Main thread.
class InputState {
public:
    // Until a source reports the real screen: a portrait phone.
    static constexpr int kDefaultScreenWidth = 1080;
    static constexpr int kDefaultScreenHeight = 1920;
    static constexpr int kMouseButtonCount = 3;

    // Drops the touches that ended in the previous frame, then applies events in order.
    void BeginFrame(const std::vector<InputEvent>& events);

    // Touches in the order they began: those held and those that ended this frame. A touch
    // pressed and released within the frame reads Ended (its down and up are both set).
    const std::vector<Touch>& GetTouches() const { return m_touches; }
    // The pointer's touch this frame, or nullptr.
    const Touch* FindTouch(int pointerId) const;
    bool GetPointerDown(int pointerId) const;
    bool GetPointer(int pointerId) const;
    bool GetPointerUp(int pointerId) const;  // released or canceled
    // Pointer changes of this frame, oldest first.
    const std::vector<PointerEvent>& GetPointerEvents() const { return m_pointerEvents; }

    // Buttons 0 (left, also pointer 0), 1 (right) and 2 (middle); other numbers read false.
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Pixels, z 0: the last mouse or pointer-0 position.
    Vector3 GetMousePosition() const { return {m_mousePosition, 0.0f}; }

    bool GetKey(KeyCode key) const { return KeyState(key).held; }
    bool GetKeyDown(KeyCode key) const { return KeyState(key).down; }
    bool GetKeyUp(KeyCode key) const { return KeyState(key).up; }

    int GetScreenWidth() const { return m_screenWidth; }
    int GetScreenHeight() const { return m_screenHeight; }
    // Dots per inch reported by the platform; 0 when unknown.
    float GetDpi() const { return m_dpi; }

private:
    struct Pointer {
        Touch touch;
        Vector2 frameStart{};
        PressState press;
    };

    void StartFrame();
    void Apply(const InputEvent& event);
    void PointerDown(int id, Vector2 position);
    void PointerMove(int id, Vector2 position);
    void PointerEnd(int id, Vector2 position, bool canceled);
    void MouseButton(bool down, int button, Vector2 position);
    void Key(bool down, KeyCode key);
    void FinishFrame();
    Pointer* FindPointer(int id);
    const Pointer* FindPointer(int id) const;
    const PressState& KeyState(KeyCode key) const;

    std::vector<Pointer> m_pointers;
    std::vector<Touch> m_touches;
    std::vector<PointerEvent> m_pointerEvents;
    std::array<PressState, kMouseButtonCount> m_mouseButtons{};
    std::array<PressState, static_cast<std::size_t>(KeyCode::Count)> m_keys{};
    Vector2 m_mousePosition{};
    int m_screenWidth = kDefaultScreenWidth;
    int m_screenHeight = kDefaultScreenHeight;
    float m_dpi = 0.0f;
};

}  // namespace engine
