/*
 * Walks a smooth curve through control points at even speed. Construction samples the curve and
 * stores the running length at each sample; PointAt turns a fraction into a distance, finds the
 * samples around it and evaluates the curve between them. Offset leaves the lengths alone, since
 * moving all points together changes no distance.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

#include "engine/math/VectorMath.h"

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int resolution)
    : m_points(std::move(points)), m_resolution(std::max(1, resolution)) {
    Measure();
}

Vector3 CatmullRomPath::PointAt(float fraction) const {
    if (m_points.empty()) {
        return vec3::zero;
    }
    // Zero length covers a single point as well as points that all coincide.
    if (fraction <= 0.0f || Length() <= 0.0f) {
        return m_points.front();
    }
    if (fraction >= 1.0f) {
        return m_points.back();
    }
    const float distance = fraction * Length();
    const auto after = std::upper_bound(m_lengths.begin(), m_lengths.end(), distance);
    // Finds the last sample at or before the distance. With lengths 0, 2, 6 and fraction 0.5, the
    // distance is 3, sample is 1 and within is (3 - 2) / 4 = 0.25.
    const auto sample = static_cast<int>(after - m_lengths.begin()) - 1;
    const float span = m_lengths[sample + 1] - m_lengths[sample];
    const float within = span > 0.0f ? (distance - m_lengths[sample]) / span : 0.0f;
    return CurvePoint((static_cast<float>(sample) + within) / static_cast<float>(m_resolution));
}

void CatmullRomPath::Offset(const Vector3& offset) {
    for (Vector3& point : m_points) {
        point += offset;
    }
}

const Vector3& CatmullRomPath::ControlPoint(int index) const {
    return m_points[static_cast<std::size_t>(index)];
}

Vector3 CatmullRomPath::Mirrored(int index) const {
    if (index < 0) {
        // Needs two points. With first points at 1 and 3, the mirrored one is at -1.
        return 2.0f * m_points.front() - m_points[1];
    }
    if (index > SegmentCount()) {
        return 2.0f * m_points.back() - m_points[m_points.size() - 2];
    }
    return ControlPoint(index);
}

Vector3 CatmullRomPath::SegmentPoint(int index, float t) const {
    const Vector3 p0 = Mirrored(index - 1);
    const Vector3& p1 = ControlPoint(index);
    const Vector3& p2 = ControlPoint(index + 1);
    const Vector3 p3 = Mirrored(index + 2);
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

Vector3 CatmullRomPath::CurvePoint(float parameter) const {
    // The last point's parameter equals SegmentCount(), one past the last segment. With four
    // points, parameter 3 becomes segment 2 at t = 1.
    const int segment = std::min(static_cast<int>(parameter), SegmentCount() - 1);
    return SegmentPoint(segment, parameter - static_cast<float>(segment));
}

void CatmullRomPath::Measure() {
    m_lengths.clear();
    if (m_points.size() < 2) {
        return;
    }
    const int samples = SegmentCount() * m_resolution;
    m_lengths.reserve(static_cast<std::size_t>(samples) + 1);
    m_lengths.push_back(0.0f);
    Vector3 previous = m_points.front();
    for (int i = 1; i <= samples; ++i) {
        const Vector3 point = CurvePoint(static_cast<float>(i) / static_cast<float>(m_resolution));
        m_lengths.push_back(m_lengths.back() + Distance(previous, point));
        previous = point;
    }
}

}  // namespace engine
