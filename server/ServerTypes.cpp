/*
 * Adds the server client's scene components, A/B test asset and pop-up to the given registry;
 * UseServer passes the global one. A new type that a scene names needs its own line here.
 */
#include "server/ServerTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "server/ServerInterface.h"
#include "server/abtest/ABTestsSelection.h"
#include "server/abtest/ClientABTest.h"
#include "server/ui/PopupForceUpgrade.h"

namespace QvServer::Server {

void RegisterServerTypes(engine::TypeRegistry& registry) {
    registry.Register<ServerInterface>();
    registry.Register<ClientAB::ClientABTestScriptable>();
    registry.Register<ClientAB::ABTestsSelection>();
    registry.Register<ClientAB::ABTestSelectionCell>();
    registry.Register<ClientAB::ABTestOptionItem>();
    registry.Register<UI::PopupForceUpgrade>();
}

}  // namespace QvServer::Server
