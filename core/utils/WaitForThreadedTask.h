#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

#include "engine/routine/Waits.h"

namespace QvCore::Utils {

// A wait for routines that runs a task on a new thread and keeps the routine waiting until the
// task has returned; the routine resumes on the main thread in the first frame after that. A task
// that throws ends the wait as well, and its error is kept. The task's state is shared with its
// thread, so a routine (or host) that goes away first leaves nothing dangling; the task itself
// must not touch what the routine owned. The only place of the system that starts a thread.
class WaitForThreadedTask final : public engine::CustomWait {
public:
    enum class ThreadPriority { Lowest, BelowNormal, Normal, AboveNormal, Highest };

    // The priority is kept with the task; it does not change how the thread is scheduled.
    explicit WaitForThreadedTask(std::function<void()> task,
                                 ThreadPriority priority = ThreadPriority::Normal);
    WaitForThreadedTask(const WaitForThreadedTask&) = delete;
    WaitForThreadedTask& operator=(const WaitForThreadedTask&) = delete;

    bool KeepWaiting() override { return IsRunning(); }

    // True from creation until the task has returned or thrown.
    bool IsRunning() const { return m_state->isRunning.load(std::memory_order_acquire); }
    // The task's exception, once it has finished by throwing; empty otherwise.
    std::exception_ptr GetError() const;
    ThreadPriority GetPriority() const { return m_priority; }

private:
    struct State {
        std::atomic<bool> isRunning{true};
        std::exception_ptr error;  // written by the task's thread before isRunning turns false
    };

    static void RunTask(std::shared_ptr<State> state, std::function<void()> task);

    std::shared_ptr<State> m_state;
    ThreadPriority m_priority;
};

}  // namespace QvCore::Utils
