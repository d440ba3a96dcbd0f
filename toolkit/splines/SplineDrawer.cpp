/*
 * Samples a spline into the points of a line renderer. Start creates the line and stores it in
 * m_lr, and Draw refills it, so Draw does nothing until Start has succeeded.
 */
#include "toolkit/splines/SplineDrawer.h"

#include <cmath>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resource/SharedResourceCodec.h"
#include "toolkit/splines/GuideLine.h"

namespace QvGameplay {

void SplineDrawer::Reflect(engine::TypeBuilder<SplineDrawer>& t) {
    t.Field("m_spline", &SplineDrawer::m_spline)
        .Field("m_updateInRealtime", &SplineDrawer::m_updateInRealtime)
        .Field("m_lineRenderPrefab", &SplineDrawer::m_lineRenderPrefab)
        .Field("m_lineMat", &SplineDrawer::m_lineMat)
        .Field("m_lineCurve", &SplineDrawer::m_lineCurve)
        .Field("m_accuracy", &SplineDrawer::m_accuracy);
}

void SplineDrawer::Start() {
    if (!m_spline) {
        // Returning here leaves m_lr unset, so later Draw calls return early even if a spline is
        // assigned afterwards.
        engine::Log::Error("Spline is null");
        return;
    }
    m_lr = CreateGuideLine(*GetTransform(), m_lineRenderPrefab, m_lineMat, m_lineCurve);
    Draw();
}

void SplineDrawer::FixedUpdate() {
    if (m_updateInRealtime) {
        Draw();
    }
}

void SplineDrawer::Draw() {
    if (!m_spline || !m_lr) {
        return;
    }
    // Fewer than one step would divide by nothing.
    const float accuracy = std::max(m_accuracy, 1.0f);
    // With accuracy 100, k runs from 0 to 100, giving 101 points from parameter 0 to 1.
    const int samples = static_cast<int>(std::floor(accuracy));
    std::vector<engine::Vector3> points;
    points.reserve(static_cast<std::size_t>(samples) + 1);
    for (int k = 0; k <= samples; ++k) {
        points.push_back(m_spline->GetPoint(static_cast<float>(k) / accuracy));
    }
    // GetPoint answers in world space, so the line must not apply its own transform again.
    m_lr->SetUseWorldSpace(true);
    m_lr->SetPositions(std::move(points));
}

}  // namespace QvGameplay
