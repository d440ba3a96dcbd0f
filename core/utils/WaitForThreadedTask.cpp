/*
 * Starts the task on a detached thread that holds its own share of the state, so nobody has to
 * join it.
 */
#include "core/utils/WaitForThreadedTask.h"

#include <thread>

namespace QvCore::Utils {

WaitForThreadedTask::WaitForThreadedTask(std::function<void()> task, ThreadPriority priority)
    : m_state(std::make_shared<State>()), m_priority(priority) {
    std::thread(&WaitForThreadedTask::RunTask, m_state, std::move(task)).detach();
}

std::exception_ptr WaitForThreadedTask::GetError() const {
    return IsRunning() ? nullptr : m_state->error;
}

void WaitForThreadedTask::RunTask(std::shared_ptr<State> state, std::function<void()> task) {
    try {
        task();
    } catch (...) {
        state->error = std::current_exception();
    }
    // Comes last: the release pairs with the acquire in IsRunning, so a reader that sees false
    // also sees the stored error.
    state->isRunning.store(false, std::memory_order_release);
}

}  // namespace QvCore::Utils
