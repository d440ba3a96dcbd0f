#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "toolkit/splines/DirectionVector.h"
#include "toolkit/splines/Spline.h"

namespace QvGameplay {

// On its first frame, places m_density copies of an object along a spline (at k / m_density),
// optionally facing along it.
class SplinePlacer final : public engine::Behaviour {
    ENGINE_COMPONENT(SplinePlacer, "QvGameplay.SplinePlacer")
public:
    static void Reflect(engine::TypeBuilder<SplinePlacer>& t) {
        t.Field("m_spline", &SplinePlacer::m_spline)
            .Field("m_density", &SplinePlacer::m_density)
            .Field("m_objectToSpawn", &SplinePlacer::m_objectToSpawn)
            .Field("m_faceDirection", &SplinePlacer::m_faceDirection)
            .Field("m_rotationDirection", &SplinePlacer::m_rotationDirection);
    }

    engine::Ref<Spline> m_spline;
    float m_density = 3.0f;
    engine::Ref<engine::GameObject> m_objectToSpawn;
    bool m_faceDirection = false;
    DirectionVector m_rotationDirection = DirectionVector::UP;

protected:
    void Start() override;
};

}  // namespace QvGameplay
