/*
 * Makes the two SDK start-up components known to the type registry, which the caller passes in.
 */
#include "services/sdkstartup/SdkStartupTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "services/sdkstartup/Analytics.h"
#include "services/sdkstartup/IronSourceManager.h"

namespace QvGameplay {

void RegisterSdkStartupTypes(engine::TypeRegistry& registry) {
    registry.Register<Analytics>();
    registry.Register<IronSourceManager>();
}

}  // namespace QvGameplay
