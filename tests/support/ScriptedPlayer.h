#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Engine;
class GameObject;
class ScriptedInputSource;
}  // namespace engine

namespace testing_support {

// Plays an engine with one finger, as a player would: presses, moves and releases pointer 0 at
// screen points through the engine's ScriptedInputSource (installed on its InputSystem when the
// player is made), and runs the frames in between. Screen points come from world positions seen
// through a camera or from an interface element's rectangle. Every wait is bounded in game
// frames, never in wall time. Main thread; the engine must outlive the player.
class ScriptedPlayer {
public:
    // Takes over the engine's input; the screen reports the size the cameras draw into.
    explicit ScriptedPlayer(engine::Engine& engine);

    // Runs frames; each pointer change asked for before a frame arrives in that frame.
    void Frames(int count);
    // Frames until the condition holds (checked before each frame) or maxFrames have run; whether
    // it holds.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    // Frames worth this many seconds of the current frame length (at least one).
    void Wait(double seconds);

    // The finger goes down, moves or comes up at a screen point (pixels from the bottom-left)
    // in the next frame.
    void Press(engine::Vector2 screenPoint);
    void MoveTo(engine::Vector2 screenPoint);
    void Release();
    bool IsHeld() const { return m_held; }
    engine::Vector2 FingerPosition() const { return m_position; }
    // Press in one frame, release in the next.
    void Tap(engine::Vector2 screenPoint);

    // Where a world point shows on the screen through the camera (the main camera when none);
    // empty without a camera or behind it.
    static std::optional<engine::Vector2> ScreenPointOf(const engine::Vector3& world,
                                                        const engine::Camera* camera = nullptr);
    // The centre of an interface element's rectangle on the screen; empty without one.
    static std::optional<engine::Vector2> ScreenPointOf(const engine::GameObject& element);
    // The active interface element of that name that takes presses (its button is
    // interactable), searched through the loaded scenes, below an object named `page` when one is
    // given; nullptr when none is shown.
    static engine::GameObject* FindShownButton(std::string_view name, std::string_view page = {});
    // Taps the shown button of that name; false when none is shown.
    bool TapButton(std::string_view name, std::string_view page = {});

    engine::Engine& GetEngine() { return m_engine; }

private:
    std::uint64_t NextFrame() const;

    engine::Engine& m_engine;
    engine::ScriptedInputSource* m_input;
    bool m_held = false;
    engine::Vector2 m_position{};
};

}  // namespace testing_support
