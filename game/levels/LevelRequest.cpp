/*
 * Builds one GET request for the levels, sets its cache options and hands it to AddRequest with
 * the caller's callbacks.
 */
#include "game/levels/LevelRequest.h"

#include "server/requests/RequestBuilder.h"

void LevelRequest::GetLevels(const QvServer::Requests::BaseOptions& options,
                             CacheSearch cacheSearch, std::vector<CacheSearch> helperCacheSearch,
                             QvCore::Services::ServerErrorCallback errorCallback,
                             QvCore::Services::ServerReplyCallback successCallback,
                             QvCore::Services::ServerReplyCallback cacheCallback) {
    std::shared_ptr<QvServer::Server::Request> request =
        QvServer::Requests::BuildRequest("GET", "crateloft/levels", options);
    request->cacheToDisk = true;
    request->hitCacheSearch = std::move(cacheSearch);
    request->helperCacheSearch = std::move(helperCacheSearch);
    // The request is moved away here, so its cache fields have to be set before this call; the
    // group id and the cache timeout travel separately, straight from the options.
    QvServer::Requests::AddRequest(std::move(request), options.requestGroupId,
                                   std::move(errorCallback), std::move(successCallback),
                                   std::move(cacheCallback), options.cacheTimeOut);
}
