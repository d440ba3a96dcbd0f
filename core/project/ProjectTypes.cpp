/*
 * Makes the configuration and tool components known to the type registry; PrototypeConfig is the
 * one whose fields are described here.
 */
#include "core/project/ProjectTypes.h"

#include "core/project/ProjectToolData.h"
#include "core/project/PrototypeConfig.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"

// Each string is the name its field is reflected under, separate from the C++ member name.
void PrototypeConfig::Reflect(engine::TypeBuilder<PrototypeConfig>& t) {
    t.Field("secretHash", &PrototypeConfig::secretHash)
        .Field("itunesAppID", &PrototypeConfig::itunesAppID);
}

namespace QvCore {

void RegisterProjectTypes(engine::TypeRegistry& registry) {
    registry.Register<PrototypeConfig>();
    registry.Register<AutomatedLightingHelper>();
    registry.Register<CrashlyticsTester>();
    registry.Register<ProjectDebugPageCreator>();
    registry.Register<DesktopApp>();
}

}  // namespace QvCore
