#pragma once

#include <array>
#include <functional>

// Calls its callback once after a delay that grows with each retry: 5, 15, 35, then 60 seconds
// for every later one. The owner drives it with Update. Main thread.
class ExponentialRetry {
public:
    static constexpr std::array<float, 4> m_sequence = {5.0f, 15.0f, 35.0f, 60.0f};

    // maxPow is kept for a fuller integration and not read.
    ExponentialRetry(std::function<void()> triggerCallback, int maxPow);

    // Starts the next delay and counts the retry.
    void StartRetryTimer();
    // Counts dt (seconds) off a running delay; the callback runs when it reaches 0.
    void Update(float dt);
    void ResetPow() { m_retryPow = 0.0f; }

    float GetRetryTimer() const { return m_retryTimer; }

private:
    std::function<void()> m_triggerCallback;
    int m_maxPow;
    float m_retryTimer = 0.0f;
    float m_retryPow = 0.0f;
};
