/*
 * Uploads a list of analytics events through the common request path, with the group and cache
 * time-out taken from the options.
 */
#include "server/requests/ServerAnalytics.h"

namespace QvServer::Requests {

void ServerAnalytics::AnalyticsOptions::UpdateArgs(engine::JsonTree& args) const {
    BaseOptions::UpdateArgs(args);
    args["events"] = events;
    // The key is left out when not forced, instead of being sent as false.
    if (forceRecordAnalytics) {
        args["force_record_analytics"] = true;
    }
}

std::string ServerAnalytics::Send(const AnalyticsOptions& requestOptions,
                                  ServerErrorCallback errorCallback,
                                  ServerReplyCallback successCallback) {
    std::shared_ptr<Server::Request> request =
        BuildRequest("POST", "analytics_events", requestOptions);
    // Both flags must be set before AddRequest, because the move leaves this pointer null.
    request->retryRequestFromDisk = true;
    request->ignoreFrozenRequestsFlag = true;
    return AddRequest(std::move(request), requestOptions.requestGroupId, std::move(errorCallback),
                      std::move(successCallback), {}, requestOptions.cacheTimeOut);
}

}  // namespace QvServer::Requests
