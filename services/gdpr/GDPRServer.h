#pragma once

#include <cstdint>
#include <string>

#include "server/requests/BaseOptions.h"

namespace QvGDPR::GDPR {

// Uploads one consent answer: PUT "gdpr" / "consent" with a single element {id, "consented" or
// "refused", device time}. Answers and errors are ignored; the next settings update or
// reconciliation sends again. Main thread only.
class GDPRServer : public QvServer::Requests::BaseServer {
public:
    GDPRServer() : BaseServer("QvGDPR.GDPR.GDPRServer") {}

    void SendUpdatedGDPRAgreed(const std::string& version, bool agreed, std::int64_t time);
    void UpdateGDPRAgreed(const std::string& version, bool agreed, std::int64_t time) {
        SendUpdatedGDPRAgreed(version, agreed, time);
    }
    void UpdatePrivacyPolicyAgreed(const std::string& version, bool agreed, std::int64_t time) {
        SendUpdatedGDPRAgreed(version, agreed, time);
    }
};

}  // namespace QvGDPR::GDPR
