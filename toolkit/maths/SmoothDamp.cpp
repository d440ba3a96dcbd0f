/*
 * Moves a float, an angle or a vector one step toward a target per call, using the engine's frame
 * time. m_current and m_speed carry over between calls, so a second call in the same frame
 * advances the value twice.
 */
#include "toolkit/maths/SmoothDamp.h"

#include "engine/math/Scalar.h"
#include "engine/math/VectorMath.h"
#include "engine/time/Time.h"

namespace QvGameplay {

float SmoothDampFloat::SmoothDamp(float target) {
    m_current =
        engine::SmoothDamp(m_current, target, m_speed, m_smoothTime, engine::Time::DeltaTime());
    return m_current;
}

float SmoothDampAngle::SmoothDamp(float target) {
    m_current = engine::SmoothDampAngle(m_current, target, m_speed, m_smoothTime,
                                        engine::Time::DeltaTime());
    return m_current;
}

engine::Vector3 SmoothDampVector3::SmoothDamp(const engine::Vector3& target) {
    m_current =
        engine::SmoothDamp(m_current, target, m_speed, m_smoothTime, engine::Time::DeltaTime());
    return m_current;
}

}  // namespace QvGameplay
