/*
 * Evaluates and edits a chain of cubic Bezier curves held in one point list: 3n + 1 points for n
 * curves, with neighbours sharing a joint and one mode per joint. Queries map t over the whole
 * chain to a curve and its local t and return world values, while the control point methods work
 * on points as stored. With distributed evaluation on, GetPoint first remaps t by each curve's
 * cached share of the length. Edits end in EnforceMode, which lines up a joint's two handles as
 * its mode asks.
 */
#include "toolkit/splines/Spline.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Scalar.h"
#include "engine/math/VectorMath.h"
#include "engine/object/Transform.h"

namespace QvGameplay {

namespace {

constexpr float kDistributionAccuracy = 100.0f;

}  // namespace

// The weights sum to 1; at t 0.5 they are 0.125, 0.375, 0.375 and 0.125. The curve passes through
// p0 and p3 but is only pulled towards p1 and p2.
engine::Vector3 Spline::GetPoint(const engine::Vector3& p0, const engine::Vector3& p1,
                                 const engine::Vector3& p2, const engine::Vector3& p3, float t) {
    t = engine::Clamp01(t);
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

engine::Vector3 Spline::GetFirstDerivative(const engine::Vector3& p0, const engine::Vector3& p1,
                                           const engine::Vector3& p2, const engine::Vector3& p3,
                                           float t) {
    t = engine::Clamp01(t);
    const float u = 1.0f - t;
    return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

engine::Vector3 Spline::GetPoint(const engine::Vector3& p0, const engine::Vector3& p1,
                                 const engine::Vector3& p2, float t) {
    t = engine::Clamp01(t);
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

engine::Vector3 Spline::GetFirstDerivative(const engine::Vector3& p0, const engine::Vector3& p1,
                                           const engine::Vector3& p2, float t) {
    return 2.0f * (1.0f - t) * (p1 - p0) + 2.0f * t * (p2 - p1);
}

bool Spline::HasCurveShape() const {
    // The size test must come first: on an empty list the unsigned size() - 1 wraps to a multiple
    // of 3 and would pass.
    return m_points.size() >= 4 && (m_points.size() - 1) % 3 == 0;
}

bool Spline::HasValidShape() const {
    const bool valid = HasCurveShape();
    // The flag limits the warning to one per object, as queries may run every frame.
    if (!valid && !m_shapeLogged) {
        m_shapeLogged = true;
        engine::Log::Warning("Spline on " + GetGameObject()->GetName() + " has " +
                             std::to_string(m_points.size()) +
                             " control points; it needs 3n + 1, at least 4");
    }
    return valid;
}

// (index + 1) / 3 gives the joint a point belongs to: 0 and 1 map to joint 0, 2 to 4 to joint 1.
bool Spline::HasMode(int index) const {
    return index >= 0 && index < ControlPointCount() &&
           static_cast<std::size_t>((index + 1) / 3) < m_modes.size();
}

Spline::Location Spline::LocateRaw(float t, int pointCount) {
    // Needs its own case, because scaling t 1 by the curve count would name a curve past the last.
    if (t >= 1.0f) {
        return {pointCount - 4, 1.0f};
    }
    // With 7 points, so 2 curves, t 0.75 gives s 1.5: curve 1, first point 3, local t 0.5.
    const float s = engine::Clamp01(t) * static_cast<float>((pointCount - 1) / 3);
    const int curve = static_cast<int>(s);
    return {curve * 3, s - static_cast<float>(curve)};
}

engine::Vector3 Spline::ToWorld(const engine::Vector3& stored) const {
    if (m_isInWorldSpace) {
        return stored;
    }
    // A w of 1 includes the translation; GetVelocity uses 0 because a direction has no position.
    return engine::Vector3(GetTransform()->GetLocalToWorldMatrix() * engine::Vector4(stored, 1.0f));
}

engine::Vector3 Spline::FallbackPoint() const {
    return m_points.empty() ? engine::Vector3{} : ToWorld(m_points.front());
}

engine::Vector3 Spline::RawPoint(float t) const {
    const Location at = LocateRaw(t, ControlPointCount());
    const auto first = static_cast<std::size_t>(at.first);
    return ToWorld(GetPoint(m_points[first], m_points[first + 1], m_points[first + 2],
                            m_points[first + 3], at.local));
}

float Spline::DistributedToRaw(float t) const {
    const int curves = CurveCount();
    if (m_segmentDistribution.size() != static_cast<std::size_t>(curves)) {
        CalculateDistribution();
    }
    // The shares sum to about 1 only: the end is the end whatever their rounding.
    if (t >= 1.0f) {
        return 1.0f;
    }
    t = std::max(t, 0.0f);
    const float width = 1.0f / static_cast<float>(curves);
    float covered = 0.0f;
    int lastWithLength = -1;
    for (int i = 0; i < curves; ++i) {
        const float share = m_segmentDistribution[static_cast<std::size_t>(i)];
        // A curve without length takes up no part of t, and its share could not be divided by.
        if (share <= 0.0f) {
            continue;
        }
        lastWithLength = i;
        if (t <= covered + share) {
            return width * (static_cast<float>(i) + engine::Clamp01((t - covered) / share));
        }
        covered += share;
    }
    // Reached when rounding leaves the sum of the shares just short of t.
    return lastWithLength >= 0 ? width * static_cast<float>(lastWithLength + 1) : t;
}

engine::Vector3 Spline::GetPoint(float t) const {
    if (!HasValidShape()) {
        return FallbackPoint();
    }
    return RawPoint(m_distributedEvaluation ? DistributedToRaw(t) : t);
}

engine::Vector3 Spline::GetVelocity(float t) const {
    if (!HasValidShape()) {
        return {};
    }
    const Location at = LocateRaw(t, ControlPointCount());
    const auto first = static_cast<std::size_t>(at.first);
    const engine::Vector3 derivative = GetFirstDerivative(
        m_points[first], m_points[first + 1], m_points[first + 2], m_points[first + 3], at.local);
    if (m_isInWorldSpace) {
        return derivative;
    }
    return engine::Vector3(GetTransform()->GetLocalToWorldMatrix() *
                           engine::Vector4(derivative, 0.0f));
}

// Holds the step between 0.001 and 0.2: accuracy 100 gives 0.01, 2 gives 0.2 and 5000 gives 0.001.
float Spline::AccuracyToStepSize(float accuracy) {
    if (accuracy <= 0.0f) {
        return 0.2f;
    }
    return engine::Clamp(1.0f / accuracy, 0.001f, 0.2f);
}

float Spline::GetLengthApproximately(float startNormalizedT, float endNormalizedT,
                                     float accuracy) const {
    if (!HasValidShape()) {
        return 0.0f;
    }
    const float a = std::max(std::min(startNormalizedT, endNormalizedT), 0.0f);
    const float b = std::min(std::max(startNormalizedT, endNormalizedT), 1.0f);
    if (b <= a) {
        return 0.0f;
    }
    const float step = AccuracyToStepSize(accuracy) * (b - a);
    float length = 0.0f;
    // Must be RawPoint: CalculateDistribution calls this with the shares cleared, and a
    // distributed GetPoint would call back into it without end.
    engine::Vector3 previous = RawPoint(a);
    // Multiplying by k avoids the rounding that repeated adding would pile up. The final chord
    // ends exactly at b.
    for (int k = 1; a + static_cast<float>(k) * step < b; ++k) {
        const engine::Vector3 next = RawPoint(a + static_cast<float>(k) * step);
        length += engine::Distance(previous, next);
        previous = next;
    }
    return length + engine::Distance(previous, RawPoint(b));
}

void Spline::CalculateDistribution() const {
    m_segmentDistribution.clear();
    if (!HasCurveShape()) {
        return;
    }
    const int curves = CurveCount();
    // The whole chain gets about as many chords as each single curve below, so the shares need not
    // sum to exactly 1.
    const float total = GetLengthApproximately(0.0f, 1.0f, kDistributionAccuracy);
    const float width = 1.0f / static_cast<float>(curves);
    for (int i = 0; i < curves; ++i) {
        const float start = width * static_cast<float>(i);
        // A chain of no length at all is shared out evenly.
        m_segmentDistribution.push_back(
            total > 0.0f
                ? GetLengthApproximately(start, start + width, kDistributionAccuracy) / total
                : width);
    }
}

// The result is the nearest sample, so it is only as fine as the step. normalizedT is in
// GetPoint's own t.
engine::Vector3 Spline::FindClosestPoint(const engine::Vector3& worldPos, float& normalizedT,
                                         float accuracy) const {
    const float step = AccuracyToStepSize(accuracy);
    engine::Vector3 closest = GetPoint(0.0f);
    float best = engine::SqrMagnitude(closest - worldPos);
    normalizedT = 0.0f;
    for (int k = 1; static_cast<float>(k) * step < 1.0f; ++k) {
        const float u = static_cast<float>(k) * step;
        const engine::Vector3 sample = GetPoint(u);
        const float distance = engine::SqrMagnitude(sample - worldPos);
        // Squared distances order the same way as real ones; on a tie the earlier sample stays.
        if (distance < best) {
            best = distance;
            closest = sample;
            normalizedT = u;
        }
    }
    return closest;
}

engine::Vector3 Spline::GetControlPoint(int index) const {
    if (index < 0 || index >= ControlPointCount()) {
        return {};
    }
    return m_points[static_cast<std::size_t>(index)];
}

// point is in stored space. Moving a joint carries its neighbouring handles by the same delta, so
// moving point 3 also shifts 2 and 4.
void Spline::SetControlPoint(int index, const engine::Vector3& point) {
    const int count = ControlPointCount();
    if (index < 0 || index >= count) {
        return;
    }
    auto at = [this](int i) -> engine::Vector3& { return m_points[static_cast<std::size_t>(i)]; };
    if (index % 3 == 0) {
        const engine::Vector3 delta = point - at(index);
        // In a loop the first and last points are one joint, whose handles are 1 and count - 2.
        const bool seam = m_loop && count >= 4 && (index == 0 || index == count - 1);
        if (seam) {
            at(1) += delta;
            at(count - 2) += delta;
            at(index == 0 ? count - 1 : 0) = point;
        } else {
            if (index > 0) {
                at(index - 1) += delta;
            }
            if (index + 1 < count) {
                at(index + 1) += delta;
            }
        }
    }
    at(index) = point;
    EnforceMode(index);
}

Spline::BezierControlPointMode Spline::GetControlPointMode(int index) const {
    if (!HasMode(index)) {
        return BezierControlPointMode::Free;
    }
    return m_modes[static_cast<std::size_t>((index + 1) / 3)];
}

void Spline::SetControlPointMode(int index, BezierControlPointMode mode) {
    if (!HasMode(index)) {
        return;
    }
    const std::size_t joint = static_cast<std::size_t>((index + 1) / 3);
    m_modes[joint] = mode;
    // The first and last joints of a loop coincide, so their modes are kept equal.
    if (m_loop) {
        if (joint == 0) {
            m_modes.back() = mode;
        } else if (joint == m_modes.size() - 1) {
            m_modes.front() = mode;
        }
    }
    EnforceMode(index);
}

// Keeps the handle on the edited side and moves the opposite one. For joint 1, index 2 or 3 holds
// point 2 and places 4; index 4 holds point 4 and places 2.
void Spline::EnforceMode(int index) {
    if (!HasMode(index) || ControlPointCount() < 4) {
        return;
    }
    const int count = ControlPointCount();
    const int joint = (index + 1) / 3;
    const BezierControlPointMode mode = m_modes[static_cast<std::size_t>(joint)];
    // An end joint of an open chain has a single handle, so there is nothing to line up.
    const bool openEnd = !m_loop && (joint == 0 || joint == static_cast<int>(m_modes.size()) - 1);
    if (mode == BezierControlPointMode::Free || openEnd) {
        return;
    }
    const int middle = joint * 3;
    auto wrapLow = [count](int i) { return i < 0 ? count - 2 : i; };
    auto wrapHigh = [count](int i) { return i >= count ? 1 : i; };
    const int fixed = index <= middle ? wrapLow(middle - 1) : wrapHigh(middle + 1);
    const int enforced = index <= middle ? wrapHigh(middle + 1) : wrapLow(middle - 1);
    const engine::Vector3 centre = m_points[static_cast<std::size_t>(middle)];
    engine::Vector3 tangent = centre - m_points[static_cast<std::size_t>(fixed)];
    // Aligned shares the direction but keeps the moved handle's own distance; otherwise the handle
    // is mirrored at equal distance.
    if (mode == BezierControlPointMode::Aligned) {
        tangent = engine::Normalized(tangent) *
                  engine::Distance(centre, m_points[static_cast<std::size_t>(enforced)]);
    }
    m_points[static_cast<std::size_t>(enforced)] = centre + tangent;
}

void Spline::SetLoop(bool loop) {
    m_loop = loop;
    if (loop && !m_modes.empty() && !m_points.empty()) {
        m_modes.back() = m_modes.front();
        // Setting the first point to itself has zero delta, so no handle is shifted, but the seam
        // branch copies it onto the last point.
        SetControlPoint(0, m_points.front());
    }
}

// point counts joints, and the new joint goes halfway between it and the one before. Points at x
// 1, 2, 3, 4 with point 1 become 1, 2, 1.5, 2.5, 3.5, 3, 4.
void Spline::AddPointAtIndex(int point) {
    const int joint = 3 * point;
    if (point <= 0 || joint >= ControlPointCount() || m_modes.empty()) {
        return;
    }
    const engine::Vector3 middle = (m_points[static_cast<std::size_t>(joint)] +
                                    m_points[static_cast<std::size_t>(joint - 3)]) *
                                   0.5f;
    const engine::Vector3 side{1.0f, 0.0f, 0.0f};
    // Adding three points keeps the 3n + 1 shape, and inserting before joint - 1 leaves each old
    // handle beside its own joint.
    m_points.insert(m_points.begin() + (joint - 1), {middle - side, middle, middle + side});
    m_modes.push_back(m_modes.back());
    EnforceMode(ControlPointCount() - 4);
    if (m_loop) {
        m_points.back() = m_points.front();
        m_modes.back() = m_modes.front();
        EnforceMode(0);
    }
}

// Fills in the default curve only when there are no points, so an existing chain is kept.
void Spline::InitSpline() {
    if (m_points.empty()) {
        Reset();
    }
}

void Spline::Reset() {
    m_points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    m_modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
}

}  // namespace QvGameplay
