/*
 * Gathers the type registrations of the core's subsystems into one call, all working on the
 * registry passed in. A new core subsystem has to be added here for this call to cover its types.
 */
#include "core/startup/CoreTypes.h"

#include "core/connectivity/ConnectivityTypes.h"
#include "core/debug/DebugTypes.h"
#include "core/gamecore/GameCoreTypes.h"
#include "core/input/InputTypes.h"
#include "core/project/ProjectTypes.h"
#include "core/splash/SplashTypes.h"
#include "core/ui/CoreUiTypes.h"

namespace QvCore {

void RegisterCoreTypes(engine::TypeRegistry& registry) {
    UI::RegisterCoreUiTypes(registry);
    Connectivity::RegisterConnectivityTypes(registry);
    Input::RegisterInputTypes(registry);
    SplashScreen::RegisterSplashTypes(registry);
    QvGameCore::RegisterGameCoreTypes(registry);
    RegisterProjectTypes(registry);
    Debug::RegisterDebugTypes(registry);
}

}  // namespace QvCore
