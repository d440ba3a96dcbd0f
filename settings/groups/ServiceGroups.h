/*
 * Declares the plain records that hold service-related settings: adverts, connection prompts,
 * links, notifications, ratings, image caching and the start-up wait. Each class passes itself to
 * SettingsGroup, so the shared base can reach that class's static AddMappings without a virtual
 * call. The field initialisers double as the fallback values, so changing one changes behaviour
 * for documents that omit the key. The fields are public and unguarded, and the records do no
 * range checks of their own.
 */
#pragma once

#include "settings/groups/SettingsGroup.h"

namespace QvGameSettings::GameSettings {

// "crossPromotionGlobalSettings".
class CrossPromotionSettings : public SettingsGroup<CrossPromotionSettings> {
public:
    static void AddMappings(MappingBuilder<CrossPromotionSettings>& m);

    std::int64_t maxAdDownloadTime = 0;
    // Server key "imageBackupDisplayTime".
    std::int64_t ambientImageBackupDisplayTime = 0;
    std::int64_t videoCacheExpireTime = 0;
};

// "forceConnectionSettings": when the game insists on a connection to play.
class ForceConnectionSettings : public SettingsGroup<ForceConnectionSettings> {
public:
    static void AddMappings(MappingBuilder<ForceConnectionSettings>& m);

    // Three separate counts, each with its own key, and a separate enabled flag. Setting a count
    // does not switch the flag on: a group holding just showAfterXGames = 5 still has enabled
    // false.
    std::int32_t showAfterXBoots = 0;
    std::int32_t showAfterXSessions = 0;
    std::int32_t showAfterXGames = 0;
    bool enabled = false;
};

// "links": the game's store pages and the publisher's link and banner picture address.
class Links : public SettingsGroup<Links> {
public:
    static void AddMappings(MappingBuilder<Links>& m);

    std::string appstoreIOSURL;
    std::string appstoreAndroidURL;
    std::string publishingLink;
    std::string publishingBannerURI;
};

// "mutationHistorySettings".
class MutationHistorySettings : public SettingsGroup<MutationHistorySettings> {
public:
    static void AddMappings(MappingBuilder<MutationHistorySettings>& m);

    // Both defaults are 10 and not zero, so a group that arrives without these keys still carries
    // usable numbers.
    std::int32_t defaultTimeOut = 10;
    std::int32_t defaultPositiveMutationsCount = 10;
};

// An element of "pushNotificationInfos".
class PushNotificationInfo : public SettingsGroup<PushNotificationInfo> {
public:
    static void AddMappings(MappingBuilder<PushNotificationInfo>& m);

    // Needs 64 bits: 30 days are 2,592,000,000 ms, beyond the 2,147,483,647 a signed 32-bit
    // integer can hold.
    std::int64_t timeInMilliSeconds = 0;
    std::string title;
    std::string message;
};

// "pushNotificationSettings".
class PushNotificationSettings : public SettingsGroup<PushNotificationSettings> {
public:
    static void AddMappings(MappingBuilder<PushNotificationSettings>& m);

    // False until a document says otherwise, independently of the three counts below, which start
    // at zero.
    bool registerForNotifications = false;
    std::int32_t bootsRequired = 0;
    std::int32_t sessionsRequired = 0;
    std::int32_t playsRequired = 0;
};

// "ratingsSettings": the store-rating prompt. Every document has one.
class RatingsSettings : public SettingsGroup<RatingsSettings> {
public:
    static void AddMappings(MappingBuilder<RatingsSettings>& m);

    // The defaults differ in direction: a document that gives just "enabled": true ends up with
    // native true, a threshold of 4 and showAfterXGames 2. These values apply when the group is
    // present but incomplete; with the whole group absent there is no object to read them from.
    bool enabled = false;
    // Server key "native".
    bool native = true;
    std::int32_t ratingReviewThreshold = 4;
    std::int32_t showAfterXGames = 2;
};

// "webImageSettings".
class WebImageSettings : public SettingsGroup<WebImageSettings> {
public:
    static void AddMappings(MappingBuilder<WebImageSettings>& m);

    std::int64_t imageCacheTimeout = 0;
};

// "xPromoSettings".
class XPromoSettings : public SettingsGroup<XPromoSettings> {
public:
    static void AddMappings(MappingBuilder<XPromoSettings>& m);

    std::string privacyURL;
    std::int32_t testingAdsResetTime = 0;
    std::int32_t systemMemorySize = 0;
    std::string systemVersion;
    // The flags are independent fields, and nothing in this record derives one from another or
    // rules out a combination.
    bool interstitialNoFillAllowed = false;
    bool rewardNoFillAllowed = false;
    bool onlyNoFillMode = false;
    bool simulationMode = false;
    bool enableXPromo = false;
};

// "loadGameSettings": the start-up wait for the settings from the second boot on.
class LoadGameSettings : public SettingsGroup<LoadGameSettings> {
public:
    static void AddMappings(MappingBuilder<LoadGameSettings>& m);

    // One second unless the document sets another value.
    std::int64_t timeoutOnSubsequentBoots = 1000;  // ms
};

}  // namespace QvGameSettings::GameSettings
