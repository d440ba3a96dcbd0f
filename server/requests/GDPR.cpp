/*
 * Uploads the player's consent choices. Update has BuildRequest collect the arguments through
 * UpdateArgs, then marks the request and queues it.
 */
#include "server/requests/GDPR.h"

namespace QvServer::Requests {

void GDPR::GDPROptions::UpdateArgs(engine::JsonTree& args) const {
    BaseOptions::UpdateArgs(args);
    engine::JsonTree list = engine::JsonTree::array();
    for (const std::shared_ptr<GDPRConsentRecord::Element>& element : consentList) {
        // Null entries are skipped: one null among three gives two tables. An empty list still
        // sends an empty array.
        if (element) {
            list.push_back(element->GenerateHashTable(true));
        }
    }
    args["consent_list"] = std::move(list);
}

std::string GDPR::Update(const GDPROptions& options, ServerErrorCallback errorCallback,
                         ServerReplyCallback successCallback, ServerReplyCallback cacheCallback) {
    std::shared_ptr<Server::Request> request = BuildRequest("PUT", "gdpr", options, {}, "consent");
    request->retryRequestFromDisk = true;
    request->ignoreFrozenRequestsFlag = true;
    // Group and cache time-out are fixed here; the options' own values are not used.
    return AddRequest(std::move(request), std::string(), std::move(errorCallback),
                      std::move(successCallback), std::move(cacheCallback), 0);
}

}  // namespace QvServer::Requests
