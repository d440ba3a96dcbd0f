#pragma once

#include <memory>
#include <string>
#include <vector>

#include "server/requests/GDPRConsentRecord.h"
#include "server/requests/RequestBuilder.h"

namespace QvServer::Requests {

// The consent upload: PUT "gdpr/consent", kept on disk until answered and sent while requests
// are frozen.
class GDPR {
public:
    class GDPROptions : public BaseOptions {
    public:
        explicit GDPROptions(std::vector<std::shared_ptr<GDPRConsentRecord::Element>> consents)
            : consentList(std::move(consents)) {}

        // Then "consent_list": one table of each element's uploadable keys.
        void UpdateArgs(engine::JsonTree& args) const override;

        std::vector<std::shared_ptr<GDPRConsentRecord::Element>> consentList;
    };

    static std::string Update(const GDPROptions& options, ServerErrorCallback errorCallback,
                              ServerReplyCallback successCallback,
                              ServerReplyCallback cacheCallback);
};

}  // namespace QvServer::Requests
