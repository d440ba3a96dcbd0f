/*
 * Adds the tracking-permission pop-up class to the engine's type registry.
 */
#include "services/idfa/IDFATypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "services/idfa/QvIDFAPopUp.h"

namespace QvCore::IDFA {

void RegisterIDFATypes(engine::TypeRegistry& registry) {
    registry.Register<QvIDFAPopUp>();
}

}  // namespace QvCore::IDFA
