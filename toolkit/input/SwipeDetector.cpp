/*
 * Remembers where and when the pointer went down, then judges the whole gesture at release from
 * those two values. The path in between is not looked at.
 */
#include "toolkit/input/SwipeDetector.h"

#include "engine/input/Input.h"
#include "engine/math/VectorMath.h"
#include "engine/time/Time.h"

namespace QvGameplay {

void SwipeDetector::Update() {
    const engine::Vector2 pointer(engine::Input::MousePosition());
    if (engine::Input::GetMouseButtonDown(0)) {
        m_startPos = pointer;
        m_mouseDownTime = engine::Time::ScaledTime();
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        Released(pointer);
    }
}

void SwipeDetector::Released(engine::Vector2 at) {
    const engine::Vector2 swipe = at - m_startPos;
    const float distance = engine::Magnitude(swipe);
    // With the default speed, 300 pixels in 0.1 s pass (limit 150) and in 0.3 s fail (limit 450).
    // While game time stands still, elapsed is 0 and only the distance limit matters.
    const float elapsed = engine::Time::ScaledTime() - m_mouseDownTime;
    // distance / elapsed > m_minSpeed, without dividing by a zero time.
    if (distance <= m_minSpeed * elapsed || distance <= m_minDist) {
        return;
    }
    if (const engine::UiEvent<>* event = EventFor(engine::Normalized(swipe))) {
        event->Invoke();
    }
}

const engine::UiEvent<>* SwipeDetector::EventFor(engine::Vector2 direction) const {
    const float fromLeft = engine::Angle(direction, engine::vec2::left);
    if (fromLeft < m_maxAngleDiff) {
        return &m_onSwipeRight;
    }
    // A swipe to the right is 180 degrees from left, so the difference is 0.
    if (180.0f - fromLeft < m_maxAngleDiff) {
        return &m_onSwipeLeft;
    }
    // Vertical is tested last, so limits above 45 degrees give diagonals to the horizontal events.
    const float fromUp = engine::Angle(direction, engine::vec2::up);
    if (fromUp < m_maxAngleDiff) {
        return &m_onSwipeUp;
    }
    if (180.0f - fromUp < m_maxAngleDiff) {
        return &m_onSwipeDown;
    }
    return nullptr;
}

}  // namespace QvGameplay
