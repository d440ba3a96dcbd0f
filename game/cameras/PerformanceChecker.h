#pragma once

#include <deque>

#include "core/utils/BaseBehaviour.h"

// Lengthens the physics step while the frame rate stays below MIN_FRAME_RATE: every frame the
// step becomes (25 - f) x 0.004 + 0.02 s for an average rate f of 1 to 24 over the last 5 s,
// else STANDARD_TIME_STEP (also during the first 5 s). Frames are measured in real time, so a
// frozen time scale does not hide a slow device; frames of zero length are skipped. Main thread.
class PerformanceChecker : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(PerformanceChecker, "PerformanceChecker")
public:
    static constexpr float TIME_TO_CHECK_FRAME_RATE = 5.0f;
    static constexpr int MIN_FRAME_RATE = 25;
    static constexpr float FRAME_RATE_MULTIPLIER = 0.004f;
    static constexpr float STANDARD_TIME_STEP = 0.02f;

    PerformanceChecker() = default;
    // A copy starts with an empty window.
    PerformanceChecker(const PerformanceChecker& other) : BaseBehaviour(other) {}

    // Adds this frame to the window; the average frame rate over the last 5 s rounded up, or 0
    // until the window has filled once.
    int CalculateFrameRate();
    // The physics step for an average frame rate.
    static float TimeStepForFrameRate(int framesPerSecond);

protected:
    void Update() override;

private:
    std::deque<double> m_listOfFrames;
    double m_windowSeconds = 0.0;
    bool m_calculateFrames = false;
};
