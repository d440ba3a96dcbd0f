/*
 * Finish and Fail both end in Complete, which sets the done flag before it calls the stored
 * callbacks.
 */
#include "engine/scene/AsyncOperation.h"

namespace engine {

void AsyncOperation::OnCompleted(Completed callback) {
    if (m_done) {
        callback(*this);
    } else {
        m_completed.push_back(std::move(callback));
    }
}

void AsyncOperation::Finish() {
    m_progress = 1.0f;
    Complete();
}

void AsyncOperation::Fail(std::string error) {
    m_error = std::move(error);
    Complete();
}

void AsyncOperation::Complete() {
    m_done = true;
    // Emptying the member list first means a repeated Complete calls nobody twice.
    std::vector<Completed> callbacks = std::move(m_completed);
    m_completed.clear();
    for (const Completed& callback : callbacks) {
        callback(*this);
    }
}

}  // namespace engine
