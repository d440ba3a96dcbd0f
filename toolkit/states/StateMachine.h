#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <vector>

namespace QvGameplay {

// A state's four operations, for RegisterState(state, stateInterface).
class IState {
public:
    virtual ~IState() = default;
    virtual void OnEnter() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnFixedUpdate() = 0;
    virtual void OnExit() = 0;
};

// States numbered 0 .. nStates - 1 (an enumeration's values), each with optional enter, update,
// fixed-update and exit functions. SetState takes effect at the next Update: the old state's
// exit, then the new one's enter, then its update. Starts with no state (-1). The owner calls
// Update every frame and FixedUpdate every physics step. States outside the count are refused
// with a log line. Main thread.
class StateMachine {
public:
    using Function = std::function<void()>;

    explicit StateMachine(int nStates, bool debug = false);
    template <class E>
    requires std::is_enum_v<E>
    explicit StateMachine(E nStates) : StateMachine(static_cast<int>(nStates), false) {}

    template <class S>
    void RegisterState(S state, Function onEnter, Function onUpdate = nullptr,
                       Function onExit = nullptr, Function onFixedUpdate = nullptr) {
        Register(static_cast<int>(state), std::move(onEnter), std::move(onUpdate),
                 std::move(onExit), std::move(onFixedUpdate));
    }
    // Binds the interface's operations; it must outlive the machine.
    template <class S>
    void RegisterState(S state, IState& stateInterface) {
        Register(
            static_cast<int>(state), [&stateInterface] { stateInterface.OnEnter(); },
            [&stateInterface] { stateInterface.OnUpdate(); },
            [&stateInterface] { stateInterface.OnExit(); },
            [&stateInterface] { stateInterface.OnFixedUpdate(); });
    }

    template <class S>
    void SetState(S state) {
        Set(static_cast<int>(state));
    }
    template <class S>
    bool IsState(S state) const {
        return m_currentState == static_cast<int>(state);
    }
    int GetState() const { return m_currentState; }
    int GetLastState() const { return m_lastState; }
    float GetStateTime() const { return m_time; }
    float GetStateTimeFixed() const { return m_timeFixed; }

    void Update();
    void FixedUpdate();
    static void Execute(const Function& f) {
        if (f) {
            f();
        }
    }

    int m_currentState = -1;
    int m_NextState = -1;
    int m_lastState = -1;
    bool m_debug = false;
    std::vector<Function> m_onEnterFunc;
    std::vector<Function> m_onExitFunc;
    std::vector<Function> m_onUpdateFunc;
    std::vector<Function> m_onFixedUpdateFunc;
    float m_time = 0.0f;
    float m_timeFixed = 0.0f;

private:
    bool Accepts(int state) const;
    void Register(int state, Function onEnter, Function onUpdate, Function onExit,
                  Function onFixedUpdate);
    void Set(int state);
    // The function of the current state in one of the arrays.
    const Function& Current(const std::vector<Function>& functions) const;
};

}  // namespace QvGameplay
