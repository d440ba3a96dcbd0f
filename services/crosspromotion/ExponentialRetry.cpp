/*
 * Steps through a fixed table of delays and runs the callback when the current one has elapsed;
 * after that nothing counts until StartRetryTimer is called again.
 */
#include "services/crosspromotion/ExponentialRetry.h"

#include <algorithm>
#include <utility>

ExponentialRetry::ExponentialRetry(std::function<void()> triggerCallback, int maxPow)
    : m_triggerCallback(std::move(triggerCallback)), m_maxPow(maxPow) {}

void ExponentialRetry::StartRetryTimer() {
    const auto last = static_cast<float>(m_sequence.size() - 1);
    // An m_retryPow of 0 picks 5 s, and 3 or more is held at the last index, 3, for 60 s.
    m_retryTimer = m_sequence[static_cast<std::size_t>(std::min(m_retryPow, last))];
    m_retryPow += 1.0f;
}

void ExponentialRetry::Update(float dt) {
    if (m_retryTimer <= 0.0f) {
        return;
    }
    m_retryTimer -= dt;
    if (m_retryTimer <= 0.0f && m_triggerCallback) {
        m_triggerCallback();
    }
}
