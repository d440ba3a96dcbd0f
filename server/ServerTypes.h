#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvServer::Server {

// The server's scene types: its scene interface and the force-upgrade pop-up.
void RegisterServerTypes(engine::TypeRegistry& registry);

}  // namespace QvServer::Server
