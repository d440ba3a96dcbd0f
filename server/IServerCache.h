#pragma once

#include <memory>
#include <string>

#include "engine/codec/JsonTree.h"

namespace QvServer::Server {

class ResponseObjectHandler;
struct QueueItem;

// What the queue needs of the server cache: answers for requests about to be queued, the
// typed view of every success reply, and the cache file. Main thread only.
class IServerCache {
public:
    virtual ~IServerCache() = default;

    // At start, once the credentials are loaded: reads the cache file.
    virtual void Initialise() = 0;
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
};

// A cache that keeps nothing: no answers before sending, a plain view of every reply, no file.
class PassThroughCache final : public IServerCache {
public:
    void Initialise() override {}
    std::shared_ptr<ResponseObjectHandler> GetCachedObjectHandler(const QueueItem&) override {
        return nullptr;
    }
    std::shared_ptr<ResponseObjectHandler> CreateObjectHandler(const engine::JsonTree& resources,
                                                               const QueueItem& item,
                                                               std::int64_t serverTime) override;
    void RemoveDependantObject(const QueueItem&) override {}
    void WriteOutCache(bool) override {}
    void ClearCache() override {}
};

}  // namespace QvServer::Server
