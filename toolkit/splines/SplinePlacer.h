#pragma once

#include <array>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/TypeBuilder.h"
#include "toolkit/splines/Spline.h"

namespace QvGameplay {

// Which of an object's own axes serves as "up".
enum class DirectionVector { UP = 0, DOWN = 1, FORWARD = 2, BACKWARD = 3, LEFT = 4, RIGHT = 5 };

constexpr auto ReflectEnum(DirectionVector) {
    return std::array{engine::EnumName<DirectionVector>{"UP", DirectionVector::UP},
                      engine::EnumName<DirectionVector>{"DOWN", DirectionVector::DOWN},
                      engine::EnumName<DirectionVector>{"FORWARD", DirectionVector::FORWARD},
                      engine::EnumName<DirectionVector>{"BACKWARD", DirectionVector::BACKWARD},
                      engine::EnumName<DirectionVector>{"LEFT", DirectionVector::LEFT},
                      engine::EnumName<DirectionVector>{"RIGHT", DirectionVector::RIGHT}};
}

// The world direction of the transform's axis; zero for a value outside the list.
engine::Vector3 AxisOf(const engine::Transform& transform, DirectionVector direction);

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
