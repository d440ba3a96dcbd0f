#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UiEvent.h"

namespace QvGameplay {

// Turns a quick straight press-and-release of the pointer into a swipe event: the release must
// be farther than m_minDist pixels from the press and faster than m_minSpeed pixels per second
// (game time), and within m_maxAngleDiff degrees of a direction. The horizontal events are
// named from the other side: a swipe toward the left raises m_onSwipeRight, one toward the
// right m_onSwipeLeft. Main thread.
class SwipeDetector final : public engine::Behaviour {
    ENGINE_COMPONENT(SwipeDetector, "QvGameplay.SwipeDetector")
public:
    SwipeDetector() = default;
    SwipeDetector(const SwipeDetector&) = default;

    static void Reflect(engine::TypeBuilder<SwipeDetector>& t) {
        t.Field("m_maxAngleDiff", &SwipeDetector::m_maxAngleDiff)
            .Field("m_minDist", &SwipeDetector::m_minDist)
            .Field("m_minSpeed", &SwipeDetector::m_minSpeed)
            .Field("m_onSwipeUp", &SwipeDetector::m_onSwipeUp)
            .Field("m_onSwipeDown", &SwipeDetector::m_onSwipeDown)
            .Field("m_onSwipeLeft", &SwipeDetector::m_onSwipeLeft)
            .Field("m_onSwipeRight", &SwipeDetector::m_onSwipeRight);
    }

    float m_maxAngleDiff = 45.0f;  // degrees
    float m_minDist = 60.0f;       // pixels
    float m_minSpeed = 1500.0f;    // pixels per second
    engine::UiEvent<> m_onSwipeUp;
    engine::UiEvent<> m_onSwipeDown;
    engine::UiEvent<> m_onSwipeLeft;
    engine::UiEvent<> m_onSwipeRight;
    engine::Vector2 m_startPos{};  // pixels
    float m_mouseDownTime = 0.0f;  // game time of the press

protected:
    void Update() override;

private:
    void Released(engine::Vector2 at);
    // The event for a swipe along `direction` (unit length); nullptr when none fits.
    const engine::UiEvent<>* EventFor(engine::Vector2 direction) const;
};

}  // namespace QvGameplay
