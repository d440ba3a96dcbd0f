/*
 * Wraps one consent answer in the list that the update request takes. Both public methods in the
 * header forward here, so either kind of answer goes out in the same form.
 */
#include "services/gdpr/GDPRServer.h"

#include <memory>
#include <vector>

#include "server/requests/GDPR.h"
#include "services/gdpr/ConsentRules.h"

namespace QvGDPR::GDPR {

void GDPRServer::SendUpdatedGDPRAgreed(const std::string& version, bool agreed, std::int64_t time) {
    using QvServer::Requests::GDPRConsentRecord;
    std::vector<std::shared_ptr<GDPRConsentRecord::Element>> consents{
        std::make_shared<GDPRConsentRecord::Element>(version, agreed ? CONSENTED : REFUSED, time)};
    QvServer::Requests::GDPR::GDPROptions options(std::move(consents));
    // Both callbacks are empty, so the caller gets no sign of whether the upload succeeded.
    QvServer::Requests::GDPR::Update(
        options, [](const engine::JsonTree&) {}, [](QvServer::Server::ResponseObjectHandler*) {},
        {});
}

}  // namespace QvGDPR::GDPR
