#include "server/ServerFactory.h"

#include "engine/reflect/TypeRegistry.h"
#include "server/Server.h"
#include "server/ServerTypes.h"
#include "server/cache/ServerCache.h"

namespace QvServer::Server {

void UseServer(QvCore::ServiceFactories& factories, ServerHosts hosts) {
    RegisterServerTypes(engine::TypeRegistry::Global());
    factories.server = [hosts = std::move(hosts)](
                           QvCore::ServiceFactories::SceneComponent serverInterface) {
        auto server = std::make_shared<Server>(hosts, std::make_unique<engine::ProtectedStorage>(),
                                               std::make_unique<ServerCache>());
        server->Initialise(dynamic_cast<Server::IDelegate*>(serverInterface.Get()));
        return std::shared_ptr<QvCore::Services::IServer>(server);
    };
}

}  // namespace QvServer::Server
