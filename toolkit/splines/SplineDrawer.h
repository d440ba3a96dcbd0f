#pragma once

#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "toolkit/splines/Spline.h"

namespace QvGameplay {

// Traces a spline with a line renderer on its first frame: m_accuracy + 1 points evenly spaced
// in parameter, again every physics step with m_updateInRealtime.
class SplineDrawer final : public engine::Behaviour {
    ENGINE_COMPONENT(SplineDrawer, "QvGameplay.SplineDrawer")
public:
    engine::LineRenderer* LineRender() const { return m_lr.Get(); }
    // Sets the line's points from the spline.
    void Draw();

    static void Reflect(engine::TypeBuilder<SplineDrawer>& t);

    engine::Ref<Spline> m_spline;
    bool m_updateInRealtime = false;
    engine::Ref<engine::GameObject> m_lineRenderPrefab;
    std::shared_ptr<engine::Material> m_lineMat;
    engine::AnimationCurve m_lineCurve;
    float m_accuracy = 100.0f;
    engine::Ref<engine::LineRenderer> m_lr;

protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace QvGameplay
