/*
 * Enters the camera, frame-rate and grab-screen types in the type registry with one call.
 * PerformanceEvents has no entry because it is a plain class of static functions.
 */
#include "game/cameras/CamerasTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/FrameCounterWidget.h"
#include "game/cameras/GameplayFraming.h"
#include "game/cameras/GrabScreenFeature.h"
#include "game/cameras/PerformanceChecker.h"

void RegisterCamerasTypes(engine::TypeRegistry& types) {
    types.Register<CameraManager>();
    types.Register<GrabScreenFeature>();
    types.Register<PerformanceChecker>();
    types.Register<FrameCounterWidget>();
    types.Register<GameplayFraming>();
}
