/*
 * Installs the functions that later build the server client, the client A/B system and the player
 * handler. UseServer builds none of them itself: it registers the scene types and stores three
 * lambdas, which make an object, initialise it with the services passed in and return it as its
 * core interface.
 */
#include "server/ServerFactory.h"

#include "engine/reflect/TypeRegistry.h"
#include "server/Server.h"
#include "server/ServerInterface.h"
#include "server/ServerTypes.h"
#include "server/abtest/ClientABTestSystem.h"
#include "server/cache/ServerCache.h"
#include "server/player/PlayerHandler.h"

namespace QvServer::Server {

void UseServer(QvCore::ServiceFactories& factories, ServerHosts hosts) {
    RegisterServerTypes(engine::TypeRegistry::Global());
    // The lambda owns the hosts, so it can run after UseServer has returned; a call copies them
    // into the new server.
    factories.server = [hosts = std::move(hosts)](
                           QvCore::ServiceFactories::SceneComponent serverInterface) {
        auto server = std::make_shared<Server>(hosts, std::make_unique<engine::ProtectedStorage>(),
                                               std::make_unique<ServerCache>());
        // The cast gives null when the scene component is missing or is no delegate.
        server->Initialise(dynamic_cast<Server::IDelegate*>(serverInterface.Get()));
        return std::shared_ptr<QvCore::Services::IServer>(server);
    };
    factories.clientABTestSystem = [](QvCore::ServiceFactories::SceneComponent serverInterface) {
        auto system = std::make_shared<ClientAB::ClientABTestSystem>();
        system->Initialise(dynamic_cast<ServerInterface*>(serverInterface.Get()));
        return std::shared_ptr<QvCore::Services::IClientABTestSystem>(system);
    };
    factories.playerHandler = [](QvCore::Services::IServer& server,
                                 QvCore::Services::IDeviceSettingsManager* deviceSettingsManager,
                                 QvCore::Services::IClientABTestSystem* clientABTestSystem) {
        auto handler = std::make_shared<PlayerHandler>();
        handler->Initialise(server, deviceSettingsManager,
                            dynamic_cast<ClientAB::ClientABTestSystem*>(clientABTestSystem));
        return std::shared_ptr<QvCore::Services::IPlayerHandler>(handler);
    };
}

}  // namespace QvServer::Server
