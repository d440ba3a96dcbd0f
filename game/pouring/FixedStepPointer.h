#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

// The primary pointer as physics steps see it. A frame runs no physics step now and then (at
// 60 frames a second, one frame in six has no 0.02 s step), so a press or release of such a
// frame is kept for the first step after it: none is lost, and each reaches exactly one step.
// Call Latch once per frame (in Update) and Take in every FixedUpdate. Main thread.
class FixedStepPointer {
public:
    // What one physics step sees.
    struct Step {
        bool down = false;  // pressed since the previous step
        bool held = false;  // held in the step's frame
        // Released since the previous step, and not pressed again since (a release followed by
        // a new press reads as that press alone).
        bool up = false;
        // Scaled pointer units (ControlUtils::GetScaledMousePos): in the step's frame, and in
        // the frame of the last press.
        engine::Vector3 position{};
        engine::Vector3 pressPosition{};
    };

    // Keeps this frame's press or release when no step has taken it yet.
    void Latch();
    // The step's view; a kept press or release goes to this step and no later one.
    Step Take();

private:
    // Gathers the current frame's press and release, once per frame.
    void Collect();

    std::uint64_t m_collectedFrame = 0;
    bool m_down = false;
    bool m_up = false;
    engine::Vector3 m_pressPosition{};
};
