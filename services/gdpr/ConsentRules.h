#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "server/requests/GDPRConsentRecord.h"

namespace QvGDPR::GDPR {

inline constexpr const char* DEVICE_CONSENT = "device_constent";
inline constexpr const char* CONSENTED = "consented";
inline constexpr const char* REFUSED = "refused";
inline constexpr const char* ADMIN_REVOKED = "admin_revoked";

// Consent rules apply when the device reports no region, or its region (any case) is listed.
bool ConsentRulesApply(const std::string& region, const std::vector<std::string>& listedRegions);

// A device reports a refused advertising id as one made only of '0' and '-' (or as nothing).
bool AdvertisingTrackingAllowed(const std::string& advertisingId);

// One consent as the device holds it.
struct LocalConsent {
    std::string id;
    bool state = false;
    std::int64_t time = 0;
};

struct ReconcileActions {
    // Sends (id, state, time) to the server.
    std::function<void(const LocalConsent&)> upload;
    // The server withdrew the consent: clear it on the device.
    std::function<void(const std::string& id)> revoke;
};

// Brings the server's record in line with the device's consent: the device's answer is sent
// whenever the server holds none for the id, or holds a differing state older than the device's.
// An "admin_revoked" element withdraws the consent on the device first.
void ReconcileConsent(const QvServer::Requests::GDPRConsentRecord* record, LocalConsent local,
                      const ReconcileActions& actions);

}  // namespace QvGDPR::GDPR
