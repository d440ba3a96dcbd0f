/*
 * Hands three component classes to the caller's type registry: the fake splash screen besides the
 * stack and page base.
 */
#include "game/screens/ScreensTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/screens/FakeSplashScreen.h"
#include "game/screens/Screen.h"
#include "game/screens/ScreenManager.h"

void RegisterScreensTypes(engine::TypeRegistry& types) {
    types.Register<FakeSplashScreen>();
    types.Register<QvUserInterface::Screen>();
    types.Register<QvUserInterface::ScreenManager>();
}
