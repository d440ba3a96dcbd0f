#pragma once

#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/DataAsset.h"

namespace QvGDPR::GDPR {

// The consent pop-up's text keys and the version that names its consent (authored data).
class GDPRData final : public engine::DataAsset {
    ENGINE_DATA_ASSET(GDPRData, "QvGDPR.GDPR.GDPRData")
public:
    // One body paragraph, with an optional link under it.
    struct BodyLink {
        std::string bodyKey;
        std::string bodyNoTrackingKey = "GDPR.BodyNoTracking";
        std::string linkKey;
        std::string link;

        static void Reflect(engine::TypeBuilder<BodyLink>& t);
    };

    static void Reflect(engine::TypeBuilder<GDPRData>& t);

    std::string revokeConsentIosKey;
    std::string revokeConsentIosNoTrackingKey = "GDPR.IosRevokeConsentNoTracking";
    std::string revokeConsentAndroidKey;
    std::string titleKey;
    std::string titleNoTrackingKey = "GDPR.TitleNoTracking";
    std::string footerKey;
    std::vector<BodyLink> bodyLinks;
    // The id of the pop-up consent: a new version asks again.
    std::string version;
    std::string acceptButton;
    std::string privacyPolicyVersion;
};

}  // namespace QvGDPR::GDPR
