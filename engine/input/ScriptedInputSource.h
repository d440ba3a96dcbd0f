#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

// Input played from a script (tests, the headless run): each event is scheduled for a frame,
// numbered as Time::FrameCount() counts them (the first frame is 1). Events of one frame arrive
// in the order they were scheduled; events scheduled for a frame already started arrive at the
// next poll. Positions are pixels from the bottom-left.
class ScriptedInputSource final : public InputSource {
public:
    ScriptedInputSource& Press(std::uint64_t frame, int pointerId, Vector2 position);
    ScriptedInputSource& Move(std::uint64_t frame, int pointerId, Vector2 position);
    ScriptedInputSource& Release(std::uint64_t frame, int pointerId, Vector2 position);
    ScriptedInputSource& Cancel(std::uint64_t frame, int pointerId);
    ScriptedInputSource& KeyDown(std::uint64_t frame, KeyCode key);
    ScriptedInputSource& KeyUp(std::uint64_t frame, KeyCode key);
    ScriptedInputSource& SetScreen(std::uint64_t frame, int width, int height, float dpi);
    // Any other event (mouse buttons, hover).
    ScriptedInputSource& Schedule(std::uint64_t frame, const InputEvent& event);

    void Poll(std::uint64_t frame, std::vector<InputEvent>& events) override;
    bool IsFinished() const { return m_next == m_script.size(); }

private:
    struct Entry {
        std::uint64_t frame;
        InputEvent event;
    };

    std::vector<Entry> m_script;  // sorted by frame, stable
    std::size_t m_next = 0;       // first entry not yet delivered
};

}  // namespace engine
