/*
 * Lists the fields of the consent data under the names the reflection system knows them by. Each
 * entry of bodyLinks is described by BodyLink's own Reflect.
 */
#include "services/gdpr/GDPRData.h"

namespace QvGDPR::GDPR {

// A member added to BodyLink needs a Field line here as well to be reflected.
void GDPRData::BodyLink::Reflect(engine::TypeBuilder<BodyLink>& t) {
    t.Field("bodyKey", &BodyLink::bodyKey)
        .Field("bodyNoTrackingKey", &BodyLink::bodyNoTrackingKey)
        .Field("linkKey", &BodyLink::linkKey)
        .Field("link", &BodyLink::link);
}

void GDPRData::Reflect(engine::TypeBuilder<GDPRData>& t) {
    t.Field("revokeConsentIosKey", &GDPRData::revokeConsentIosKey)
        .Field("revokeConsentIosNoTrackingKey", &GDPRData::revokeConsentIosNoTrackingKey)
        .Field("revokeConsentAndroidKey", &GDPRData::revokeConsentAndroidKey)
        .Field("titleKey", &GDPRData::titleKey)
        .Field("titleNoTrackingKey", &GDPRData::titleNoTrackingKey)
        .Field("footerKey", &GDPRData::footerKey)
        .Field("bodyLinks", &GDPRData::bodyLinks)
        .Field("version", &GDPRData::version)
        .Field("acceptButton", &GDPRData::acceptButton)
        .Field("privacyPolicyVersion", &GDPRData::privacyPolicyVersion);
}

}  // namespace QvGDPR::GDPR
