/*
 * Registers a single component type with whatever registry the caller passes in and keeps nothing
 * itself.
 */
#include "core/connectivity/ConnectivityTypes.h"

#include "core/connectivity/PopUpForceConnection.h"
#include "engine/reflect/TypeRegistry.h"

namespace QvCore::Connectivity {

void RegisterConnectivityTypes(engine::TypeRegistry& registry) {
    registry.Register<UI::PopUpForceConnection>();
}

}  // namespace QvCore::Connectivity
