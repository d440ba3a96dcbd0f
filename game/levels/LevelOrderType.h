#pragma once

#include <array>

#include "engine/reflect/TypeBuilder.h"

// How the level lists organise scenes.
enum class LevelOrderType {
    LEVELS = 0,                         // one scene per level, one stage
    LEVELS_WITH_STAGES = 1,             // a list of scenes per level, one stage per scene
    LEVELS_WITH_CHUNKS = 2,             // every chunk of the level loaded for each stage
    LEVELS_WITH_STAGE_WITH_CHUNKS = 3,  // no scenes from the local lists
    OVERRIDE = 4,                       // no scenes from the local lists
};

constexpr auto ReflectEnum(LevelOrderType) {
    using Name = engine::EnumName<LevelOrderType>;
    return std::array{
        Name{"LEVELS", LevelOrderType::LEVELS},
        Name{"LEVELS_WITH_STAGES", LevelOrderType::LEVELS_WITH_STAGES},
        Name{"LEVELS_WITH_CHUNKS", LevelOrderType::LEVELS_WITH_CHUNKS},
        Name{"LEVELS_WITH_STAGE_WITH_CHUNKS", LevelOrderType::LEVELS_WITH_STAGE_WITH_CHUNKS},
        Name{"OVERRIDE", LevelOrderType::OVERRIDE}};
}
