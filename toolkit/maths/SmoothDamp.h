#pragma once

#include "engine/math/Vector.h"

namespace QvGameplay {

// A value that eases toward a target over frames: each SmoothDamp call takes one critically
// damped step over the frame time and keeps the velocity for the next call.
class SmoothDampFloat {
public:
    SmoothDampFloat(float startValue, float smoothTime)
        : m_current(startValue), m_smoothTime(smoothTime) {}
    virtual ~SmoothDampFloat() = default;

    float CurrentValue() const { return m_current; }
    void SetSmoothTime(float smoothTime) { m_smoothTime = smoothTime; }
    virtual float SmoothDamp(float target);

    float m_speed = 0.0f;
    float m_current;
    float m_smoothTime;
};

// Degrees, the short way round through the 360 wrap.
class SmoothDampAngle final : public SmoothDampFloat {
public:
    using SmoothDampFloat::SmoothDampFloat;
    float SmoothDamp(float target) override;
};

class SmoothDampVector3 {
public:
    SmoothDampVector3(const engine::Vector3& startValue, float smoothTime)
        : m_current(startValue), m_smoothTime(smoothTime) {}

    const engine::Vector3& CurrentValue() const { return m_current; }
    void SetSmoothTime(float smoothTime) { m_smoothTime = smoothTime; }
    engine::Vector3 SmoothDamp(const engine::Vector3& target);

    engine::Vector3 m_speed{};
    engine::Vector3 m_current;
    float m_smoothTime;
};

}  // namespace QvGameplay
