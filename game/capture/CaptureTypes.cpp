/*
 * Hands the capture components to the registry by type, which is why their full headers are
 * included here; a new component needs its own line.
 */
#include "game/capture/CaptureTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/capture/CPIAnimationPlayer.h"
#include "game/capture/CPICanvas.h"
#include "game/capture/CPICompletedEvent.h"
#include "game/capture/CPIFTUE.h"
#include "game/capture/CPILevelCompleteScreen.h"

void RegisterCaptureTypes(engine::TypeRegistry& types) {
    types.Register<CPIAnimationPlayer>();
    types.Register<CPICompletedEvent>();
    types.Register<CPICanvas>();
    types.Register<CPIFTUE>();
    types.Register<CPILevelCompleteScreen>();
}
