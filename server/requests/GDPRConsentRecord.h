#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/objects/ServerObjectDocument.h"

namespace QvServer::Requests {

// The player's consent choices as the server keeps them (object type "gdpr_consent_record").
class GDPRConsentRecord : public ServerObject<GDPRConsentRecord, ServerObjectDocument> {
public:
    // One consent; its three keys are the ones uploaded.
    class Element : public ServerObject<Element> {
    public:
        Element() = default;
        Element(std::string consent, std::string consentStatus, std::int64_t time)
            : consentID(std::move(consent)), status(std::move(consentStatus)), deviceTime(time) {}

        static void AddMappings(MappingBuilder<Element>& m);

        std::string consentID;
        // "consented" or "refused".
        std::string status;
        // Epoch ms on the device.
        std::int64_t deviceTime = 0;
    };

    static void AddMappings(MappingBuilder<GDPRConsentRecord>& m);

    std::vector<std::shared_ptr<Element>> consents;
};

}  // namespace QvServer::Requests
