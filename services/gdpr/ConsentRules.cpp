/*
 * Decides on consent from plain values, without touching storage or the network itself: whether
 * the rules apply to a region, whether an advertising id allows tracking, and what must be sent or
 * withdrawn after comparing device and server. The last is carried out through the caller's two
 * actions.
 */
#include "services/gdpr/ConsentRules.h"

#include <algorithm>
#include <cctype>

namespace QvGDPR::GDPR {

bool ConsentRulesApply(const std::string& region, const std::vector<std::string>& listedRegions) {
    if (region.empty()) {
        return true;
    }
    // Only the region is upper-cased, so "de" matches a listed "DE" but not a listed "de".
    std::string upper = region;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return std::find(listedRegions.begin(), listedRegions.end(), upper) != listedRegions.end();
}

bool AdvertisingTrackingAllowed(const std::string& advertisingId) {
    // "0000-0000" and an empty id hold no other character, so both answer false; "00a0-0000"
    // answers true.
    return advertisingId.find_first_not_of("0-") != std::string::npos;
}

void ReconcileConsent(const QvServer::Requests::GDPRConsentRecord* record, LocalConsent local,
                      const ReconcileActions& actions) {
    if (!record) {
        actions.upload(local);
        return;
    }
    bool matched = false;
    bool serverState = false;
    for (const auto& element : record->consents) {
        if (!element || element->consentID != local.id) {
            continue;
        }
        matched = true;
        if (element->status == CONSENTED) {
            serverState = true;
        } else if (element->status == REFUSED) {
            serverState = false;
        } else if (element->status == ADMIN_REVOKED) {
            serverState = false;
            actions.revoke(local.id);
            local.state = false;
            // With the local state now false like the server's, the test below does not upload the
            // revoked answer.
            local.time = 0;
        }
        // A local refusal at time 200 against a server consent at 100 is sent; at 100 against 100
        // it is not.
        if (serverState != local.state && element->deviceTime < local.time) {
            actions.upload(local);
        }
    }
    if (!matched) {
        actions.upload(local);
    }
}

}  // namespace QvGDPR::GDPR
