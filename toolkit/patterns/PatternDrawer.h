#pragma once

#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"

namespace QvGameplay {

// When it starts, draws each position movement on its object as a guide line from its start to
// its end.
class PatternDrawer final : public engine::Behaviour {
    ENGINE_COMPONENT(PatternDrawer, "QvGameplay.PatternDrawer")
public:
    static void Reflect(engine::TypeBuilder<PatternDrawer>& t);

    engine::Ref<engine::GameObject> m_lineRenderPrefab;
    std::shared_ptr<engine::Material> m_lineMat;
    engine::AnimationCurve m_lineCurve;

protected:
    void Start() override;
};

}  // namespace QvGameplay
