/*
 * Enters the clean-up's minigame, page, brush, bin and bin sucker in the type registry, so one
 * call covers the whole brushing feature.
 */
#include "game/brushing/BrushingTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/brushing/Bin.h"
#include "game/brushing/BinSucker.h"
#include "game/brushing/Brush.h"
#include "game/brushing/BrushingMinigame.h"
#include "game/brushing/BrushingScreen.h"

void RegisterBrushingTypes(engine::TypeRegistry& types) {
    types.Register<BrushingMinigame>();
    types.Register<BrushingScreen>();
    types.Register<Brush>();
    types.Register<Bin>();
    types.Register<BinSucker>();
}
