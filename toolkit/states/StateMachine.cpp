/*
 * Runs numbered states through parallel arrays of functions indexed by state. Set records a
 * request in m_NextState, and Update carries it out, so a change happens at one point in the
 * frame.
 */
#include "toolkit/states/StateMachine.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace QvGameplay {

// The other arrays take their size from m_onEnterFunc, which must stay declared before them. A
// negative count gives no states.
StateMachine::StateMachine(int nStates, bool debug)
    : m_debug(debug),
      m_onEnterFunc(static_cast<std::size_t>(std::max(nStates, 0))),
      m_onExitFunc(m_onEnterFunc.size()),
      m_onUpdateFunc(m_onEnterFunc.size()),
      m_onFixedUpdateFunc(m_onEnterFunc.size()) {}

bool StateMachine::Accepts(int state) const {
    if (state >= 0 && static_cast<std::size_t>(state) < m_onEnterFunc.size()) {
        return true;
    }
    engine::Log::Warning("StateMachine has no state " + std::to_string(state) + " (it has " +
                         std::to_string(m_onEnterFunc.size()) + ")");
    return false;
}

// Registering a state again replaces its four functions.
void StateMachine::Register(int state, Function onEnter, Function onUpdate, Function onExit,
                            Function onFixedUpdate) {
    if (!Accepts(state)) {
        return;
    }
    const auto index = static_cast<std::size_t>(state);
    m_onEnterFunc[index] = std::move(onEnter);
    m_onUpdateFunc[index] = std::move(onUpdate);
    m_onExitFunc[index] = std::move(onExit);
    m_onFixedUpdateFunc[index] = std::move(onFixedUpdate);
}

// The last accepted request before Update wins, and requesting the current state cancels a pending
// change.
void StateMachine::Set(int state) {
    if (!Accepts(state)) {
        return;
    }
    m_NextState = state;
    if (m_debug) {
        engine::Log::Info("SET From " + std::to_string(m_currentState) + " to " +
                          std::to_string(m_NextState));
    }
}

// Requires a current state other than -1, since the index is unchecked.
const StateMachine::Function& StateMachine::Current(const std::vector<Function>& functions) const {
    return functions[static_cast<std::size_t>(m_currentState)];
}

void StateMachine::Update() {
    m_time += engine::Time::DeltaTime();
    if (m_NextState != m_currentState) {
        if (m_currentState != -1) {
            // m_NextState is read again after this call, so an exit function can redirect the
            // change.
            Execute(Current(m_onExitFunc));
        }
        if (m_debug) {
            engine::Log::Info("From " + std::to_string(m_currentState) + " to " +
                              std::to_string(m_NextState));
        }
        m_lastState = m_currentState;
        m_currentState = m_NextState;
        // Reset before enter, so enter and the first update both see time 0.
        m_time = 0.0f;
        m_timeFixed = 0.0f;
        Execute(Current(m_onEnterFunc));
    }
    if (m_currentState != -1) {
        Execute(Current(m_onUpdateFunc));
    }
}

// Until Update applies a request, physics steps still run the old state.
void StateMachine::FixedUpdate() {
    if (m_currentState == -1) {
        return;
    }
    m_timeFixed += engine::Time::FixedDeltaTime();
    Execute(Current(m_onFixedUpdateFunc));
}

}  // namespace QvGameplay
