#pragma once

#include "core/startup/ServiceFactories.h"
#include "server/ServerHosts.h"

namespace QvServer::Server {

// Has the start-up object make the server client: hosts and CA from `hosts`, the secrets in the
// data folder's protected storage, its cache in the data folder, the scene's server
// interface as its delegate; and the client A/B system and the player handler beside it.
// Registers the server's scene types, which the start-up scene names.
void UseServer(QvCore::ServiceFactories& factories, ServerHosts hosts);

}  // namespace QvServer::Server
