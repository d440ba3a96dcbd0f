#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
struct RoutineEntry;
}

// A routine: a C++20 coroutine run by the engine over several frames on the main thread.
// Write routines as member functions taking their arguments by value; a lambda coroutine must
// not capture references. Created suspended; Behaviour::StartRoutine runs it, or `co_await` runs
// it as a child of the awaiting routine (its first step at once; the parent continues in the
// phase in which the child ends).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    struct ChildAwaiter {
        Routine* child;
        bool await_ready() const noexcept;
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(m_handle); }
    bool IsDone() const { return m_handle && m_handle.done(); }
    // Hands the coroutine frame over (to the scheduler, which then owns it).
    Handle Release() { return std::exchange(m_handle, {}); }

    ChildAwaiter operator co_await() & noexcept { return {this}; }
    ChildAwaiter operator co_await() && noexcept { return {this}; }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

// Names a started routine; reads not running once it has finished or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineEntry> entry) : m_entry(std::move(entry)) {}
    std::weak_ptr<detail::RoutineEntry> m_entry;
};

}  // namespace engine
