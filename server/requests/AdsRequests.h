#pragma once

#include <cstdint>
#include <string>

#include "server/requests/RequestBuilder.h"

namespace QvServer::Requests {

// The advert impression upload (no caller in this game).
class AdsRequests {
public:
    class MopubILDROptions : public BaseOptions {
    public:
        MopubILDROptions(std::string vendor, std::string impression, std::string uniqueID,
                         std::int64_t time)
            : vendorID(std::move(vendor)),
              impressionData(std::move(impression)),
              adUniqueID(std::move(uniqueID)),
              deviceTime(time) {}

        // Then "vendor_id", "ildr_response", "device_time_ms", "client_unique_id".
        void UpdateArgs(engine::JsonTree& args) const override;

        std::string vendorID;
        // The impression data as JSON text.
        std::string impressionData;
        std::string adUniqueID;
        std::int64_t deviceTime = 0;  // epoch ms
    };

    // POST "mopub-impressions".
    static std::string MopubILRD(const MopubILDROptions& options, ServerErrorCallback errorCallback,
                                 ServerReplyCallback successCallback);
};

// Sends impression data; both answers are ignored.
class AdsServer : public BaseServer {
public:
    AdsServer() : BaseServer("QvServer.Requests.AdsServer") {}

    void SendMopubILRD(const std::string& jsonRepresentation, const std::string& uniqueID);
};

}  // namespace QvServer::Requests
