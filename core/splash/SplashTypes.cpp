/*
 * Makes both splash components known to the type registry: the one that drives the scene load and
 * its pop-up.
 */
#include "core/splash/SplashTypes.h"

#include "core/splash/SplashScreenInterface.h"
#include "core/splash/SplashScreenUI.h"
#include "engine/reflect/TypeRegistry.h"

namespace QvCore::SplashScreen {

void RegisterSplashTypes(engine::TypeRegistry& registry) {
    registry.Register<SplashScreenInterface>();
    registry.Register<SplashScreenUI>();
}

}  // namespace QvCore::SplashScreen
