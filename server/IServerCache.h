#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/codec/JsonTree.h"
#include "server/cache/CacheItem.h"

namespace QvServer::Server {

class ResponseObjectHandler;
class Server;
struct QueueItem;

// What the server needs of its cache: answers for requests about to be queued, the typed view
// of every success reply, the cached documents, and the cache file. Main thread only.
class IServerCache {
public:
    virtual ~IServerCache() = default;

    // At start, once the credentials are loaded and the object types registered: reads the cache
    // file, or migrates it when the application version changed.
    virtual void Initialise(Server& server) = 0;
    // The cached answer for the entry's request, or null.
    virtual std::shared_ptr<ResponseObjectHandler> GetCachedObjectHandler(
        const QueueItem& item) = 0;
    // Parses the resources of a success reply into cached objects and returns their view,
    // stored under the entry's key (with the hit search's results when the request asks).
    // `serverTime` is the reply's epoch ms on the server's clock.
    virtual std::shared_ptr<ResponseObjectHandler> CreateObjectHandler(
        const engine::JsonTree& resources, const QueueItem& item, std::int64_t serverTime) = 0;
    // Forgets the entry's dependant object (the reply replaced it).
    virtual void RemoveDependantObject(const QueueItem& item) = 0;
    // Writes the cache file (on a worker thread when `threaded`).
    virtual void WriteOutCache(bool threaded) = 0;
    virtual void ClearCache() = 0;

    // The item under the key, or null.
    virtual std::shared_ptr<CacheItem> GetObject(const std::string& key) const = 0;
    // Stores by the replacement rule: a known key keeps its document unless the new one is
    // newer (then the item's importance carries over); the item's time becomes now.
    virtual std::shared_ptr<CacheItem> SetObject(
        const std::string& key, std::shared_ptr<Requests::ServerObjectDocument> document) = 0;
    virtual void RemoveObject(const std::string& key) = 0;
    // Existing items only.
    virtual void SetCacheItemImportant(const std::string& key, bool isImportant) = 0;
    // A document made on the device: marked temporary under a new id and stored.
    virtual std::shared_ptr<CacheItem> AddServerObject(
        std::shared_ptr<Requests::ServerObjectDocument> document) = 0;
    // Empties the cache and deletes its files.
    virtual void NukeLocalCache() = 0;
};

// A cache that keeps nothing: no answers before sending, a plain view of every reply, no file.
class PassThroughCache : public IServerCache {
public:
    void Initialise(Server&) override {}
    std::shared_ptr<ResponseObjectHandler> GetCachedObjectHandler(const QueueItem&) override {
        return nullptr;
    }
    std::shared_ptr<ResponseObjectHandler> CreateObjectHandler(const engine::JsonTree& resources,
                                                               const QueueItem& item,
                                                               std::int64_t serverTime) override;
    void RemoveDependantObject(const QueueItem&) override {}
    void WriteOutCache(bool) override {}
    void ClearCache() override {}
    std::shared_ptr<CacheItem> GetObject(const std::string&) const override { return nullptr; }
    std::shared_ptr<CacheItem> SetObject(
        const std::string& key, std::shared_ptr<Requests::ServerObjectDocument> document) override;
    void RemoveObject(const std::string&) override {}
    void SetCacheItemImportant(const std::string&, bool) override {}
    std::shared_ptr<CacheItem> AddServerObject(
        std::shared_ptr<Requests::ServerObjectDocument> document) override;
    void NukeLocalCache() override {}
};

// The item of a document made on the device: stored now, the document marked temporary under an
// id of the item's address and time.
std::shared_ptr<CacheItem> NewTemporaryItem(
    std::shared_ptr<Requests::ServerObjectDocument> document);

}  // namespace QvServer::Server
