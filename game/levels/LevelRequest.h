/*
 * Offers a single static call that returns nothing, so the reply, the error or a cached answer
 * reaches the caller through the three callbacks.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/services/ServerServices.h"
#include "server/cache/CacheItem.h"
#include "server/requests/BaseOptions.h"

// The request for the game's levels: GET "crateloft/levels", cached to disk.
class LevelRequest {
public:
    using CacheSearch = std::shared_ptr<QvServer::Server::CacheSearchCriteria>;

    // Cache criteria and callbacks are taken by value, which lets the call move them on.
    static void GetLevels(const QvServer::Requests::BaseOptions& options, CacheSearch cacheSearch,
                          std::vector<CacheSearch> helperCacheSearch,
                          QvCore::Services::ServerErrorCallback errorCallback,
                          QvCore::Services::ServerReplyCallback successCallback,
                          QvCore::Services::ServerReplyCallback cacheCallback);
};
