#include "core/startup/CoreTypes.h"

#include "core/gamecore/GameCoreTypes.h"
#include "core/splash/SplashTypes.h"
#include "core/ui/CoreUiTypes.h"

namespace QvCore {

void RegisterCoreTypes(engine::TypeRegistry& registry) {
    UI::RegisterCoreUiTypes(registry);
    SplashScreen::RegisterSplashTypes(registry);
    QvGameCore::RegisterGameCoreTypes(registry);
}

}  // namespace QvCore
