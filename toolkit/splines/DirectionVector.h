#pragma once

#include <array>

#include "engine/math/Vector.h"
#include "engine/object/Transform.h"
#include "engine/reflect/EnumNames.h"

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

}  // namespace QvGameplay
