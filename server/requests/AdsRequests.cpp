/*
 * Turns one advert impression into a POST to the game server. SendMopubILRD gathers the device
 * identifier and the current time into the options, MopubILRD builds the request from them and
 * queues it, and the building step calls back into UpdateArgs for the arguments.
 */
#include "server/requests/AdsRequests.h"

#include "core/device/VendorID.h"
#include "engine/time/WallClock.h"

namespace QvServer::Requests {

void AdsRequests::MopubILDROptions::UpdateArgs(engine::JsonTree& args) const {
    // The base writes first, so with default options the upload also carries "limit" 1000 and
    // "sort_by" "new".
    BaseOptions::UpdateArgs(args);
    args["vendor_id"] = vendorID;
    args["ildr_response"] = impressionData;
    args["device_time_ms"] = deviceTime;
    args["client_unique_id"] = adUniqueID;
}

std::string AdsRequests::MopubILRD(const MopubILDROptions& options,
                                   ServerErrorCallback errorCallback,
                                   ServerReplyCallback successCallback) {
    return AddRequest(BuildRequest("POST", "mopub-impressions", options), options.requestGroupId,
                      std::move(errorCallback), std::move(successCallback), {},
                      options.cacheTimeOut);
}

void AdsServer::SendMopubILRD(const std::string& jsonRepresentation, const std::string& uniqueID) {
    const AdsRequests::MopubILDROptions options(QvCore::Device::VendorID::Get(), jsonRepresentation,
                                                uniqueID, engine::WallClock::NowMilliseconds());
    // The local options may go out of scope afterwards, since BuildRequest reads them before it
    // returns.
    AdsRequests::MopubILRD(
        options, [](const engine::JsonTree&) {}, [](Server::ResponseObjectHandler*) {});
}

}  // namespace QvServer::Requests
