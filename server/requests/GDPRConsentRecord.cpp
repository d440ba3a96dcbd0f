/*
 * Binds the consent record's fields to their server keys, for reading and for upload.
 */
#include "server/requests/GDPRConsentRecord.h"

namespace QvServer::Requests {

void GDPRConsentRecord::Element::AddMappings(MappingBuilder<Element>& m) {
    // The true flag marks a key for the upload table that GDPROptions::UpdateArgs requests.
    m.Map("consent_id", &Element::consentID, true)
        .Map("status", &Element::status, true)
        .Map("device_time", &Element::deviceTime, true);
}

void GDPRConsentRecord::AddMappings(MappingBuilder<GDPRConsentRecord>& m) {
    m.Base<ServerObjectDocument>().Map("consents", &GDPRConsentRecord::consents);
}

}  // namespace QvServer::Requests
