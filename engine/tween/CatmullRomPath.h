#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// A uniform Catmull-Rom curve through the given points (the end tangents mirror the first and
// last segments), measured by `resolution` samples per segment so that it can be walked at
// constant speed. A plain value.
class CatmullRomPath {
public:
    // Fewer than two points make a path that stays on its only point (or at zero).
    CatmullRomPath(std::vector<Vector3> points, int resolution);

    // The point at this fraction of the path's length: the first point at 0, the last at 1;
    // fractions outside [0, 1] are held at the ends.
    Vector3 PointAt(float fraction) const;
    // Length along the sampled curve.
    float Length() const { return m_lengths.empty() ? 0.0f : m_lengths.back(); }
    const std::vector<Vector3>& Points() const { return m_points; }
    // Moves every point by offset.
    void Offset(const Vector3& offset);

private:
    int SegmentCount() const { return static_cast<int>(m_points.size()) - 1; }
    const Vector3& ControlPoint(int index) const;
    Vector3 Mirrored(int index) const;
    // The curve on segment index (from point index to index + 1) at t in [0, 1].
    Vector3 SegmentPoint(int index, float t) const;
    // The curve at a parameter running from 0 (first point) to SegmentCount() (last point).
    Vector3 CurvePoint(float parameter) const;
    void Measure();

    std::vector<Vector3> m_points;
    int m_resolution;
    std::vector<float> m_lengths;  // cumulative length at each sample, the first 0
};

}  // namespace engine
