#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/codec/JsonTree.h"

namespace QvServer::Server {

// A cache search of a request (its use belongs to the server cache).
struct CacheSearchCriteria;

// The data a request signs: its arguments, its creation time and its URL.
struct RequestData {
    engine::JsonTree args = engine::JsonTree::object();
    // Epoch milliseconds (the engine's wall clock) at construction.
    std::int64_t time;
    // The request URL without query, filled just before signing.
    std::string uri;
    // When set, sent as the raw body instead of the arguments, and keyed instead of them.
    std::string argsString;

    RequestData();
    // {"args", "time", "uri"}: the signed form.
    engine::JsonTree ToJson() const;
    // Reads the signed form back; missing or mistyped keys keep their defaults.
    static RequestData FromHashtable(const engine::JsonTree& table);
};

// One server call. "Saved" fields survive a restart when the request is kept for retry.
class Request {
public:
    std::string method = "GET";  // saved
    std::string endpoint;        // saved: path below the base address, e.g. "users"
    std::string uriObject;       // saved: resource id, appended as "/" + id
    std::string action;          // saved: appended as "/" + action
    std::string requestHash;     // saved: the signature, made at the first send and reused
    std::string urlOverride;     // saved: a full URL, sent without the authentication payload
    std::int64_t utcOffset = 0;  // saved: server clock minus device clock (ms) at queueing
    RequestData requestData;     // saved
    bool saveRequestOnExit = false;
    bool forceDoRequest = false;  // saved: queued even before the player exists
    // Entries copied over the authentication payload before sending.
    engine::JsonTree unAuthPayload;
    std::vector<std::string> cacheObjectIDs;
    bool requireCacheDependencies = true;
    std::shared_ptr<CacheSearchCriteria> hitCacheSearch;
    std::vector<std::shared_ptr<CacheSearchCriteria>> helperCacheSearch;
    bool cacheToDisk = false;
    bool doHeadRequest = false;
    std::int64_t cachedTimestamp = 0;
    bool retryRequestFromDisk = false;
    bool ignoreFrozenRequestsFlag = false;
};

}  // namespace QvServer::Server
