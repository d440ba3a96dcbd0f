/*
 * Moves a transform along a curve, or shakes one of its local values and brings it back. A tween
 * calls Begin once, then Apply with an eased fraction. The path looks its point up from that
 * fraction alone, and the punch adds a fading wave to the value saved in Begin, so no error builds
 * up from frame to frame.
 */
#include "engine/tween/TransformAnimators.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"

namespace engine {

PathAnimator::PathAnimator(Transform* transform, CatmullRomPath path, bool local)
    : m_transform(transform), m_path(std::move(path)), m_local(local) {}

void PathAnimator::Apply(float eased) {
    const Vector3 point = m_path.PointAt(eased);
    if (m_local) {
        m_transform->SetLocalPosition(point);
    } else {
        m_transform->SetPosition(point);
    }
}

// The shift is the last point minus the first: a path from (0, 0, 0) to (3, 0, 0) next runs from
// (3, 0, 0) to (6, 0, 0).
void PathAnimator::AdvanceIncrement() {
    const std::vector<Vector3>& points = m_path.Points();
    if (!points.empty()) {
        m_path.Offset(points.back() - points.front());
    }
}

PunchAnimator::PunchAnimator(Transform* transform, PunchChannel channel, const Vector3& punch,
                             int vibrato, float elasticity)
    : m_transform(transform),
      m_channel(channel),
      m_punch(punch),
      m_vibrato(std::max(0, vibrato)),
      m_elasticity(Clamp01(elasticity)) {}

void PunchAnimator::Begin() {
    switch (m_channel) {
        case PunchChannel::Position:
            m_startVector = m_transform->GetLocalPosition();
            break;
        case PunchChannel::Rotation:
            m_startRotation = m_transform->GetLocalRotation();
            break;
        case PunchChannel::Scale:
            m_startVector = m_transform->GetLocalScale();
            break;
    }
}

void PunchAnimator::Apply(float eased) {
    const Vector3 offset = m_punch * Wave(eased, m_vibrato, m_elasticity);
    switch (m_channel) {
        case PunchChannel::Position:
            m_transform->SetLocalPosition(m_startVector + offset);
            break;
        case PunchChannel::Rotation:
            m_transform->SetLocalRotation(m_startRotation * Euler(offset));
            break;
        case PunchChannel::Scale:
            m_transform->SetLocalScale(m_startVector + offset);
            break;
    }
}

float PunchAnimator::Wave(float x, int vibrato, float elasticity) {
    // Eases that overshoot pass values outside [0, 1]; these give no offset.
    if (x <= 0.0f || x >= 1.0f) {
        return 0.0f;
    }
    // Two half waves per swing, and one when vibrato is 0, which gives a single push out and back.
    // With vibrato 1, x = 0.25 gives 0.75 and x = 0.75 gives -0.25 * elasticity.
    const float halfSwings = static_cast<float>(std::max(1, 2 * vibrato));
    float swing = std::sin(kPi * halfSwings * x);
    if (swing < 0.0f) {
        swing *= elasticity;
    }
    return swing * (1.0f - x);
}

}  // namespace engine
