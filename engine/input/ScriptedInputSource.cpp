/*
 * Plays back a list of events kept sorted by frame. Scheduling inserts into the part not yet
 * delivered, and Poll moves m_next over the entries that are due. Every scheduling method returns
 * the source itself, so calls can be chained.
 */
#include "engine/input/ScriptedInputSource.h"

#include <algorithm>
#include <iterator>

namespace engine {

ScriptedInputSource& ScriptedInputSource::Press(std::uint64_t frame, int pointerId,
                                                Vector2 position) {
    return Schedule(frame, InputEvent::Pointer(InputEventType::PointerDown, pointerId, position));
}

ScriptedInputSource& ScriptedInputSource::Move(std::uint64_t frame, int pointerId,
                                               Vector2 position) {
    return Schedule(frame, InputEvent::Pointer(InputEventType::PointerMove, pointerId, position));
}

ScriptedInputSource& ScriptedInputSource::Release(std::uint64_t frame, int pointerId,
                                                  Vector2 position) {
    return Schedule(frame, InputEvent::Pointer(InputEventType::PointerUp, pointerId, position));
}

ScriptedInputSource& ScriptedInputSource::Cancel(std::uint64_t frame, int pointerId) {
    // The event holds position (0, 0), which InputState then takes as the touch's last position.
    InputEvent event = InputEvent::Pointer(InputEventType::PointerCancel, pointerId, {});
    return Schedule(frame, event);
}

ScriptedInputSource& ScriptedInputSource::KeyDown(std::uint64_t frame, KeyCode key) {
    return Schedule(frame, InputEvent::Key(true, key));
}

ScriptedInputSource& ScriptedInputSource::KeyUp(std::uint64_t frame, KeyCode key) {
    return Schedule(frame, InputEvent::Key(false, key));
}

ScriptedInputSource& ScriptedInputSource::SetScreen(std::uint64_t frame, int width, int height,
                                                    float dpi) {
    return Schedule(frame, InputEvent::Screen(width, height, dpi));
}

ScriptedInputSource& ScriptedInputSource::Schedule(std::uint64_t frame, const InputEvent& event) {
    // The search starts at m_next, so a late event lands among the pending ones; placed earlier,
    // it would never be delivered and would shift m_next onto an old entry.
    const auto pending = m_script.begin() + static_cast<std::ptrdiff_t>(m_next);
    // upper_bound places the entry after those of the same frame: adding 3 to frames 1, 3, 5 gives
    // 1, 3, 3, 5 with the new one second of the two.
    const auto at = std::upper_bound(pending, m_script.end(), frame,
                                     [](std::uint64_t f, const Entry& e) { return f < e.frame; });
    m_script.insert(at, Entry{frame, event});
    return *this;
}

void ScriptedInputSource::Poll(std::uint64_t frame, std::vector<InputEvent>& events) {
    // With <= rather than ==, entries of skipped or past frames are still delivered.
    while (m_next < m_script.size() && m_script[m_next].frame <= frame) {
        events.push_back(m_script[m_next].event);
        ++m_next;
    }
}

}  // namespace engine
