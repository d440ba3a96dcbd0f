/*
 * Names the kinds of mini-game and lists those names for reflection.
 */
#pragma once

#include <array>

#include "engine/reflect/TypeBuilder.h"

// The kind of a mini-game.
enum class MinigameType { SELECT_CONTAINER = 0, POURING = 1, BRUSH = 2 };

// The unnamed parameter only selects the overload; a new enumerator needs its own entry here.
constexpr auto ReflectEnum(MinigameType) {
    return std::array{
        engine::EnumName<MinigameType>{"SELECT_CONTAINER", MinigameType::SELECT_CONTAINER},
        engine::EnumName<MinigameType>{"POURING", MinigameType::POURING},
        engine::EnumName<MinigameType>{"BRUSH", MinigameType::BRUSH}};
}
