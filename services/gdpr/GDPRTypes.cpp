/*
 * Adds the consent classes to the engine's type registry, which has to know a class before it can
 * find it.
 */
#include "services/gdpr/GDPRTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "services/gdpr/GDPRData.h"
#include "services/gdpr/GDPRInterface.h"
#include "services/gdpr/PopUpGDPR.h"

namespace QvGDPR::GDPR {

void RegisterGDPRTypes(engine::TypeRegistry& registry) {
    registry.Register<GDPRData>();
    registry.Register<GDPRInterface>();
    registry.Register<PopUpGDPR>();
}

}  // namespace QvGDPR::GDPR
