/*
 * Carries pointer presses and releases from frames to physics steps. Latch and Take both go
 * through Collect, which adds the frame's events to the kept flags, and Take hands them out and
 * clears them.
 */
#include "game/pouring/FixedStepPointer.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "toolkit/input/ControlUtils.h"

void FixedStepPointer::Latch() {
    Collect();
}

FixedStepPointer::Step FixedStepPointer::Take() {
    Collect();
    Step step{m_down, engine::Input::GetMouseButton(engine::Input::kPrimaryButton), m_up,
              QvGameplay::ControlUtils::GetScaledMousePos(), m_pressPosition};
    // Held after a press and a release: the release ended an earlier press, the press is on.
    step.up = step.up && !(step.down && step.held);
    m_down = false;
    m_up = false;
    return step;
}

void FixedStepPointer::Collect() {
    const std::uint64_t frame = engine::Time::FrameCount();
    // Take and Latch can both run in one frame. Without this check, Latch would gather again a
    // press that Take has just handed out, and the next step would see it twice.
    if (frame == m_collectedFrame) {
        return;
    }
    m_collectedFrame = frame;
    if (engine::Input::GetMouseButtonDown(engine::Input::kPrimaryButton)) {
        m_down = true;
        m_pressPosition = QvGameplay::ControlUtils::GetScaledMousePos();
    }
    m_up = m_up || engine::Input::GetMouseButtonUp(engine::Input::kPrimaryButton);
}
