#pragma once

#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvGameplay {

// A chain of cubic Bezier curves through 3n + 1 control points (joint, handle, handle, joint
// ...), optionally closed into a loop, with a handle rule per joint. Points are stored in world
// space or in the component's local space; every evaluation answers world space. Parameters run
// from 0 to 1 over the whole chain, raw (each curve an equal share) or by approximate arc
// length. A chain of the wrong shape evaluates to its first point and logs once. Main thread.
class Spline final : public engine::Behaviour {
    ENGINE_COMPONENT(Spline, "QvGameplay.Spline")
public:
    enum class BezierControlPointMode { Free = 0, Aligned = 1, Mirrored = 2 };

    int ControlPointCount() const { return static_cast<int>(m_points.size()); }
    int CurveCount() const { return m_points.empty() ? 0 : (ControlPointCount() - 1) / 3; }
    bool GetLoop() const { return m_loop; }
    // Closing takes the first joint's rule for the last and joins the last point to the first.
    void SetLoop(bool loop);
    const std::vector<engine::Vector3>& GetPoints() const { return m_points; }
    void SetPoints(std::vector<engine::Vector3> points) { m_points = std::move(points); }

    // Points are in the stored space (world or local). Indices outside the list are ignored
    // (read as the origin and Free).
    engine::Vector3 GetControlPoint(int index) const;
    // Moving a joint carries its handles along; the joint's rule is enforced afterwards.
    void SetControlPoint(int index, const engine::Vector3& point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);
    // Keeps the handle on index's side and sets the other one by the joint's rule.
    void EnforceMode(int index);

    engine::Vector3 GetPoint(float t) const;
    // The world-space direction of travel at raw parameter t (not normalised).
    engine::Vector3 GetVelocity(float t) const;
    float GetLengthApproximately(float startNormalizedT, float endNormalizedT,
                                 float accuracy) const;
    // Each curve's share of the whole length.
    void CalculateDistribution() const;
    const std::vector<float>& GetSegmentDistribution() const { return m_segmentDistribution; }
    // The sampled point nearest worldPos and its parameter (below 1).
    engine::Vector3 FindClosestPoint(const engine::Vector3& worldPos, float& normalizedT,
                                     float accuracy) const;
    static float AccuracyToStepSize(float accuracy);
    // Splits the curve that ends at joint number `point` with a new joint at its chord's middle.
    void AddPointAtIndex(int point);
    void InitSpline();
    // One straight curve along x from 1 to 4, two Free joints.
    void Reset();
    bool IsInWorldSpace() const { return m_isInWorldSpace; }

    bool ShowDirection() const { return m_showDirection; }
    const engine::Color& GetDirectionColour() const { return m_directionColour; }
    int GetDirectionStepSize() const { return m_stepsPerCurve; }
    float GetDirectionScale() const { return m_directionScale; }
    bool RenderWhenNotSelected() const { return m_renderWhenNotSelected; }

    static engine::Vector3 GetPoint(const engine::Vector3& p0, const engine::Vector3& p1,
                                    const engine::Vector3& p2, const engine::Vector3& p3, float t);
    static engine::Vector3 GetFirstDerivative(const engine::Vector3& p0, const engine::Vector3& p1,
                                              const engine::Vector3& p2, const engine::Vector3& p3,
                                              float t);
    static engine::Vector3 GetPoint(const engine::Vector3& p0, const engine::Vector3& p1,
                                    const engine::Vector3& p2, float t);
    static engine::Vector3 GetFirstDerivative(const engine::Vector3& p0, const engine::Vector3& p1,
                                              const engine::Vector3& p2, float t);

    static void Reflect(engine::TypeBuilder<Spline>& t) {
        t.Field("m_points", &Spline::m_points)
            .Field("m_modes", &Spline::m_modes)
            .Field("m_loop", &Spline::m_loop)
            .Field("m_distributedEvaluation", &Spline::m_distributedEvaluation)
            .Field("m_isInWorldSpace", &Spline::m_isInWorldSpace)
            .Field("m_showDirection", &Spline::m_showDirection)
            .Field("m_directionColour", &Spline::m_directionColour)
            .Field("m_stepsPerCurve", &Spline::m_stepsPerCurve)
            .Field("m_directionScale", &Spline::m_directionScale)
            .Field("m_renderWhenNotSelected", &Spline::m_renderWhenNotSelected);
    }

    std::vector<engine::Vector3> m_points;
    std::vector<BezierControlPointMode> m_modes;
    bool m_loop = false;
    bool m_distributedEvaluation = false;
    bool m_isInWorldSpace = false;
    bool m_showDirection = false;
    engine::Color m_directionColour = engine::Color::Green;
    int m_stepsPerCurve = 10;
    float m_directionScale = 0.5f;
    bool m_renderWhenNotSelected = false;

protected:
    void Awake() override { CalculateDistribution(); }

private:
    struct Location {
        int first = 0;  // index of the curve's first point
        float local = 0.0f;
    };

    bool HasCurveShape() const;
    // HasCurveShape, logging the first time it fails.
    bool HasValidShape() const;
    bool HasMode(int index) const;
    static Location LocateRaw(float t, int pointCount);
    // The raw parameter that lies the fraction t along the chain's length.
    float DistributedToRaw(float t) const;
    engine::Vector3 RawPoint(float t) const;
    engine::Vector3 ToWorld(const engine::Vector3& stored) const;
    engine::Vector3 FallbackPoint() const;

    // Recomputed on use when the curve count no longer matches.
    mutable std::vector<float> m_segmentDistribution;
    mutable bool m_shapeLogged = false;
};

constexpr auto ReflectEnum(Spline::BezierControlPointMode) {
    using Mode = Spline::BezierControlPointMode;
    return std::array{engine::EnumName<Mode>{"Free", Mode::Free},
                      engine::EnumName<Mode>{"Aligned", Mode::Aligned},
                      engine::EnumName<Mode>{"Mirrored", Mode::Mirrored}};
}

}  // namespace QvGameplay
