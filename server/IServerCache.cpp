/*
 * Serves callers that need cache items without a cache: items are built on the spot and handed
 * over, with no reference kept here.
 */
#include "server/IServerCache.h"

#include <functional>

#include "engine/time/WallClock.h"
#include "server/ResponseObjectHandler.h"

namespace QvServer::Server {

std::shared_ptr<ResponseObjectHandler> PassThroughCache::CreateObjectHandler(
    const engine::JsonTree& resources, const QueueItem&, std::int64_t serverTime) {
    // With a null cache the view holds the parsed objects itself.
    return ResponseObjectHandler::FromResources(resources, nullptr, serverTime);
}

std::shared_ptr<CacheItem> PassThroughCache::SetObject(
    const std::string&, std::shared_ptr<Requests::ServerObjectDocument> document) {
    auto item = std::make_shared<CacheItem>();
    item->objectData = std::move(document);
    item->createdTime = engine::WallClock::NowMilliseconds();
    return item;
}

std::shared_ptr<CacheItem> PassThroughCache::AddServerObject(
    std::shared_ptr<Requests::ServerObjectDocument> document) {
    return NewTemporaryItem(std::move(document));
}

std::shared_ptr<CacheItem> NewTemporaryItem(
    std::shared_ptr<Requests::ServerObjectDocument> document) {
    auto item = std::make_shared<CacheItem>();
    item->createdTime = engine::WallClock::NowMilliseconds();
    // The address differs between living items and the time separates later reuse of an address.
    // Hash 12 and time 345 would give the id "12345". The document must not be null, and it gets
    // its id before it is moved into the item.
    const std::size_t hash = std::hash<const CacheItem*>{}(item.get());
    document->Initialise(std::to_string(hash) + std::to_string(item->createdTime));
    item->objectData = std::move(document);
    return item;
}

}  // namespace QvServer::Server
