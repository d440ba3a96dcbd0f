/*
 * Runs one timed animation: Play and PlayBackwards go through Begin, which loads the timer, the
 * pass count and the direction, and Update then advances the timer and applies the result. At the
 * end of a pass EndPass starts another or hands the overshoot to the callback, so a chained
 * movement can start with no time lost. m_timer runs from m_initialTime to m_initialTime plus
 * m_duration. Begin copies m_reversed and m_loops into m_internalReversed and m_currentLoops, so a
 * run does not use up the settings.
 */
#include "toolkit/patterns/PatternMovement.h"

#include <algorithm>
#include <utility>

#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/math/VectorMath.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace QvGameplay {

namespace {

// Set while a finishing movement calls back: a movement started then receives the time of this
// frame in its offset already, so it skips this frame's update.
bool g_carryingFrameTime = false;

}  // namespace

void PatternMovement::Reflect(engine::TypeBuilder<PatternMovement>& t) {
    t.Field("m_type", &PatternMovement::m_type)
        .Field("m_initial", &PatternMovement::m_initial)
        .Field("m_end", &PatternMovement::m_end)
        .Field("m_pingpong", &PatternMovement::m_pingpong)
        .Field("m_reversed", &PatternMovement::m_reversed)
        .Field("m_duration", &PatternMovement::m_duration)
        .Field("m_loops", &PatternMovement::m_loops)
        .Field("m_curve", &PatternMovement::m_curve)
        .Field("m_initialTime", &PatternMovement::m_initialTime)
        .Field("m_timeOffset", &PatternMovement::m_timeOffset)
        .Field("m_playAtStart", &PatternMovement::m_playAtStart)
        .Field("m_spline", &PatternMovement::m_spline)
        .Field("m_rotationDirectionVector", &PatternMovement::m_rotationDirectionVector)
        .Field("m_orientateToSplineDirection", &PatternMovement::m_orientateToSplineDirection)
        .Field("m_directionColour", &PatternMovement::m_directionColour)
        .Field("m_speedMultiplier", &PatternMovement::m_speedMultiplier)
        .Field("m_MovementTransform", &PatternMovement::m_MovementTransform);
}

engine::Transform& PatternMovement::MovementTransform() const {
    return m_MovementTransform ? *m_MovementTransform : *GetTransform();
}

void PatternMovement::Start() {
    if (m_playAtStart) {
        // Begin stores the multiplier passed here over m_speedMultiplier, so automatic play runs
        // at speed 1.
        Play(nullptr, m_timeOffset, 1.0f);
    }
}

void PatternMovement::Begin(Callback callback, float timeOffset, float speedMultiplier,
                            bool reversed) {
    m_callback = std::move(callback);
    m_speedMultiplier = speedMultiplier;
    m_active = true;
    m_internalReversed = reversed;
    m_currentLoops = m_loops;
    m_timer = m_initialTime + timeOffset;
    // Inside a finish callback the offset already holds the rest of this frame. Were Update to
    // reach this movement later in the same frame, that time would count twice.
    m_skipFrame = g_carryingFrameTime ? engine::Time::FrameCount() : kNoFrame;
}

void PatternMovement::Play(Callback callback, float timeOffset, float speedMultiplier) {
    Begin(std::move(callback), timeOffset, speedMultiplier, m_reversed);
}

void PatternMovement::PlayBackwards(Callback callback, float timeOffset, float speedMultiplier) {
    // Inverts m_reversed rather than forcing true: a movement set up as reversed runs from
    // m_initial to m_end here.
    Begin(std::move(callback), timeOffset, speedMultiplier, !m_reversed);
}

void PatternMovement::Stop(bool reset) {
    // The callback is not called; the next Begin replaces it.
    m_active = false;
    m_timer = m_initialTime;
    m_internalReversed = m_reversed;
    m_currentLoops = m_loops;
    if (!reset) {
        return;
    }
    engine::Transform& target = MovementTransform();
    switch (m_type) {
        case TYPE::ROTATION:
            target.SetLocalRotation(engine::Euler(m_initial));
            break;
        case TYPE::SCALE:
            target.SetLocalScale(m_initial);
            break;
        case TYPE::POSITION:
            target.SetLocalPosition(m_initial);
            break;
        case TYPE::SPLINE:
            target.SetPosition(GetSplinePoint(0.0f));
            target.SetLocalRotation(engine::quat::identity);
            break;
        case TYPE::DELAY:
            break;
    }
}

void PatternMovement::Update() {
    if (!m_active || m_skipFrame == engine::Time::FrameCount()) {
        return;
    }
    const float end = m_duration + m_initialTime;
    if (m_timer < end) {
        m_timer += engine::Time::DeltaTime() * m_speedMultiplier;
        float t = m_timer;
        // A phase offset wraps within the pass: with m_duration 2 and m_initialTime 0.5 the timer
        // runs from 0.5 to 2.5, and 2.1 becomes 0.1, a ratio of 0.05. Without an offset t may stay
        // past the end and is clamped to 1, so the pass lands on its final value.
        if (t > m_duration && m_initialTime > 0.0f) {
            t -= m_duration;
        }
        Apply(m_duration > 0.0f ? std::min(t / m_duration, 1.0f) : 1.0f);
    } else if (m_duration <= 0.0f) {
        // A zero-length movement usually begins with its timer already at the end, so the branch
        // above is not taken and the end value is applied here.
        Apply(1.0f);
    }
    if (m_timer >= end) {
        EndPass();
    }
}

void PatternMovement::EndPass() {
    const float overshoot = m_timer - (m_duration + m_initialTime);
    // m_loops counts further passes: 2 gives three passes in all, and a negative count is never
    // lowered, so the movement never finishes by itself.
    if (m_currentLoops != 0) {
        if (m_currentLoops > 0) {
            --m_currentLoops;
        }
        // Keeps the excess: with no phase offset, a 2 s pass that ends at 2.1 s begins the next at
        // 0.1 s.
        m_timer = m_initialTime + overshoot;
        if (m_pingpong) {
            m_internalReversed = !m_internalReversed;
        }
        return;
    }
    // Cleared before the callback, because a restart from inside it sets this back to true.
    m_active = false;
    // The callback may start this movement again with a new callback.
    if (Callback callback = std::exchange(m_callback, nullptr)) {
        // Begin reads this when the callback starts a movement. It is cleared straight afterwards
        // so that movements started elsewhere are not held back a frame.
        g_carryingFrameTime = true;
        callback(overshoot);
        g_carryingFrameTime = false;
    }
}

void PatternMovement::Apply(float ratio) {
    engine::Transform& target = MovementTransform();
    switch (m_type) {
        case TYPE::DELAY:
            break;
        case TYPE::ROTATION:
            target.SetLocalRotation(engine::Euler(GetValue(ratio)));
            break;
        case TYPE::SCALE:
            target.SetLocalScale(GetValue(ratio));
            break;
        case TYPE::POSITION: {
            engine::Vector3 position = GetValue(ratio);
            if (const engine::Transform* parent = target.GetParent()) {
                // Values are world distances; an axis scaled to nothing is left as given.
                const engine::Vector3 scale = parent->GetLossyScale();
                // The parent's scale multiplies a local position: a value of 6 under scale 2 is
                // set as 3, which lands 6 world units away.
                for (int axis = 0; axis < 3; ++axis) {
                    if (scale[axis] != 0.0f) {
                        position[axis] /= scale[axis];
                    }
                }
            }
            target.SetLocalPosition(position);
            break;
        }
        case TYPE::SPLINE: {
            // Reversal mirrors the progress before the curve: at ratio 0.2 the curve is read at
            // 0.8. GetValue instead swaps the ends and still reads the curve at 0.2, so its easing
            // keeps the same order in both directions.
            const float d = m_curve.Evaluate(m_internalReversed ? 1.0f - ratio : ratio);
            target.SetPosition(GetSplinePoint(d));
            if (m_orientateToSplineDirection) {
                SplineRotation(d);
            }
            break;
        }
    }
}

engine::Vector3 PatternMovement::GetValue(float ratio) const {
    // Clamped, so a curve that overshoots cannot push the value beyond either end.
    const float k = engine::Clamp01(m_curve.Evaluate(ratio));
    return m_internalReversed ? engine::Lerp(m_end, m_initial, k)
                              : engine::Lerp(m_initial, m_end, k);
}

void PatternMovement::SplineRotation(float distanceAlongSpline) {
    engine::Transform& target = MovementTransform();
    const engine::Vector3 direction = GetSplineDirection(distanceAlongSpline);
    // Without a spline, or where its velocity is zero, there is nothing to face, so the current
    // rotation stays.
    if (direction == engine::Vector3{}) {
        return;
    }
    target.SetRotation(engine::LookRotation(direction, AxisOf(target, m_rotationDirectionVector)));
}

void PatternMovement::GrabRotationInitial() {
    m_initial = MovementTransform().GetLocalEulerAngles();
}
void PatternMovement::GrabRotationEnd() {
    m_end = MovementTransform().GetLocalEulerAngles();
}
void PatternMovement::GrabScaleInitial() {
    m_initial = MovementTransform().GetLocalScale();
}
void PatternMovement::GrabScaleEnd() {
    m_end = MovementTransform().GetLocalScale();
}

void PatternMovement::ApplyOffset(const engine::Vector3& offset) {
    m_initial += offset;
    m_end += offset;
}

engine::Vector3 PatternMovement::GetSplinePoint(float t) const {
    // Without a spline the object's own position comes back, so applying it leaves the object
    // where it is.
    return m_spline ? m_spline->GetPoint(t) : MovementTransform().GetPosition();
}

int PatternMovement::GetSplineCount() const {
    return m_spline ? m_spline->CurveCount() : 0;
}

engine::Vector3 PatternMovement::GetSplineDirection(float t) const {
    return m_spline ? engine::Normalized(m_spline->GetVelocity(t)) : engine::Vector3{};
}

}  // namespace QvGameplay
