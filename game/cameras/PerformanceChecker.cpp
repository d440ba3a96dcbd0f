/*
 * Derives the physics step each frame from a sliding window of real frame times. m_windowSeconds
 * mirrors the sum of the queued times, so both must change together.
 */
#include "game/cameras/PerformanceChecker.h"

#include <cmath>

#include "engine/time/Time.h"

int PerformanceChecker::CalculateFrameRate() {
    const double frame = engine::Time::UnscaledDeltaTime();
    if (frame > 0.0) {
        m_listOfFrames.push_back(frame);
        m_windowSeconds += frame;
    }
    while (m_windowSeconds > TIME_TO_CHECK_FRAME_RATE && !m_listOfFrames.empty()) {
        m_windowSeconds -= m_listOfFrames.front();
        m_listOfFrames.pop_front();
        // Set once the window first overflows and never cleared, which ends the warm-up.
        m_calculateFrames = true;
    }
    if (!m_calculateFrames) {
        return 0;
    }
    // For example, 101 frames give 20.2, rounded up to 21, and the step becomes 4 x 0.004 + 0.02 =
    // 0.036 s.
    return static_cast<int>(
        std::ceil(static_cast<double>(m_listOfFrames.size()) / TIME_TO_CHECK_FRAME_RATE));
}

float PerformanceChecker::TimeStepForFrameRate(int framesPerSecond) {
    if (framesPerSecond >= 1 && framesPerSecond < MIN_FRAME_RATE) {
        return static_cast<float>(MIN_FRAME_RATE - framesPerSecond) * FRAME_RATE_MULTIPLIER +
               STANDARD_TIME_STEP;
    }
    return STANDARD_TIME_STEP;
}

void PerformanceChecker::Update() {
    engine::Time::SetFixedDeltaTime(TimeStepForFrameRate(CalculateFrameRate()));
}
