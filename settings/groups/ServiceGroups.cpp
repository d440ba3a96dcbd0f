/*
 * Ties the text keys of ten settings groups to the C++ fields that hold their values. Each
 * AddMappings gets a builder typed for its own group and chains Map calls that pair a key string
 * with a member pointer, so no group object is touched here and the groups share no state. The
 * pointer carries the field's type, which is why numbers, flags and texts go through the same
 * call. A new setting needs both a field in the class and an entry here.
 */
#include "settings/groups/ServiceGroups.h"

#include "server/objects/ServerFieldOps.h"

namespace QvGameSettings::GameSettings {

void CrossPromotionSettings::AddMappings(MappingBuilder<CrossPromotionSettings>& m) {
    using G = CrossPromotionSettings;
    // Key and field are paired by this call and not by spelling: "imageBackupDisplayTime" fills
    // ambientImageBackupDisplayTime. Renaming the field is a matter for C++ code alone, while
    // changing the string changes which key is read.
    m.Map("maxAdDownloadTime", &G::maxAdDownloadTime)
        .Map("imageBackupDisplayTime", &G::ambientImageBackupDisplayTime)
        .Map("videoCacheExpireTime", &G::videoCacheExpireTime);
}

void ForceConnectionSettings::AddMappings(MappingBuilder<ForceConnectionSettings>& m) {
    using G = ForceConnectionSettings;
    // The compiler checks the member pointers but not the strings, so a misspelt key still builds
    // and leaves its field at the default.
    m.Map("showAfterXBoots", &G::showAfterXBoots)
        .Map("showAfterXSessions", &G::showAfterXSessions)
        .Map("showAfterXGames", &G::showAfterXGames)
        .Map("enabled", &G::enabled);
}

void Links::AddMappings(MappingBuilder<Links>& m) {
    // The addresses are tied as plain strings with no parsing at this point; a key that is left
    // out leaves its string empty.
    m.Map("appstoreIOSURL", &Links::appstoreIOSURL)
        .Map("appstoreAndroidURL", &Links::appstoreAndroidURL)
        .Map("publishingLink", &Links::publishingLink)
        .Map("publishingBannerURI", &Links::publishingBannerURI);
}

void MutationHistorySettings::AddMappings(MappingBuilder<MutationHistorySettings>& m) {
    using G = MutationHistorySettings;
    m.Map("defaultTimeOut", &G::defaultTimeOut)
        .Map("defaultPositiveMutationsCount", &G::defaultPositiveMutationsCount);
}

void PushNotificationInfo::AddMappings(MappingBuilder<PushNotificationInfo>& m) {
    using G = PushNotificationInfo;
    m.Map("timeInMilliSeconds", &G::timeInMilliSeconds)
        .Map("title", &G::title)
        .Map("message", &G::message);
}

void PushNotificationSettings::AddMappings(MappingBuilder<PushNotificationSettings>& m) {
    using G = PushNotificationSettings;
    m.Map("registerForNotifications", &G::registerForNotifications)
        .Map("bootsRequired", &G::bootsRequired)
        .Map("sessionsRequired", &G::sessionsRequired)
        .Map("playsRequired", &G::playsRequired);
}

void RatingsSettings::AddMappings(MappingBuilder<RatingsSettings>& m) {
    using G = RatingsSettings;
    m.Map("enabled", &G::enabled)
        .Map("native", &G::native)
        .Map("ratingReviewThreshold", &G::ratingReviewThreshold)
        .Map("showAfterXGames", &G::showAfterXGames);
}

void WebImageSettings::AddMappings(MappingBuilder<WebImageSettings>& m) {
    m.Map("imageCacheTimeout", &WebImageSettings::imageCacheTimeout);
}

void XPromoSettings::AddMappings(MappingBuilder<XPromoSettings>& m) {
    using G = XPromoSettings;
    // Texts, 32-bit numbers and flags share one chain because Map takes the member pointer of
    // whichever field it is given.
    m.Map("privacyURL", &G::privacyURL)
        .Map("testingAdsResetTime", &G::testingAdsResetTime)
        .Map("systemMemorySize", &G::systemMemorySize)
        .Map("systemVersion", &G::systemVersion)
        .Map("interstitialNoFillAllowed", &G::interstitialNoFillAllowed)
        .Map("rewardNoFillAllowed", &G::rewardNoFillAllowed)
        .Map("onlyNoFillMode", &G::onlyNoFillMode)
        .Map("simulationMode", &G::simulationMode)
        .Map("enableXPromo", &G::enableXPromo);
}

void LoadGameSettings::AddMappings(MappingBuilder<LoadGameSettings>& m) {
    m.Map("timeoutOnSubsequentBoots", &LoadGameSettings::timeoutOnSubsequentBoots);
}

}  // namespace QvGameSettings::GameSettings
