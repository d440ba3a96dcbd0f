/*
 * Polls the source, rebuilds the state, then dispatches its pointer events, so a handler reading
 * the state already sees the new frame.
 */
#include "engine/input/InputSystem.h"

#include "engine/time/Time.h"

namespace engine {

InputSystem::InputSystem(std::unique_ptr<InputSource> source) : m_source(std::move(source)) {}

void InputSystem::BeginFrame() {
    // Poll appends, so old events would otherwise be applied again.
    m_events.clear();
    if (m_source) {
        m_source->Poll(Time::FrameCount(), m_events);
    }
    m_state.BeginFrame(m_events);
    if (m_dispatch) {
        m_dispatch(m_state.GetPointerEvents());
    }
}

void InputSystem::SetSource(std::unique_ptr<InputSource> source) {
    m_source = std::move(source);
}

}  // namespace engine
