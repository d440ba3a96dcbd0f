#include "server/IServerCache.h"

#include "server/ResponseObjectHandler.h"

namespace QvServer::Server {

std::shared_ptr<ResponseObjectHandler> PassThroughCache::CreateObjectHandler(
    const engine::JsonTree& resources, const QueueItem&, std::int64_t serverTime) {
    return ResponseObjectHandler::FromResources(resources, serverTime);
}

}  // namespace QvServer::Server
