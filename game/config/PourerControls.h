#pragma once

#include <array>

#include "engine/reflect/TypeBuilder.h"

// How the pouring box follows the finger: `Move` drags it, `Coffee` tilts it.
enum class PourerControls { Move = 0, Coffee = 1 };

constexpr auto ReflectEnum(PourerControls) {
    return std::array{engine::EnumName<PourerControls>{"Move", PourerControls::Move},
                      engine::EnumName<PourerControls>{"Coffee", PourerControls::Coffee}};
}
