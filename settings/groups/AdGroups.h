/*
 * Holds the advert settings as plain records that are filled through their AddMappings tables. The
 * location and ad-blocker records are building blocks of the ad settings, while the waterfall is a
 * group by itself. The standard types used here arrive through SettingsGroup.h, the single
 * include.
 */
#pragma once

#include "settings/groups/SettingsGroup.h"

namespace QvGameSettings::GameSettings {

// "adPlacementProviderWaterfall": advert provider names per advert kind.
class AdPlacementProviderWaterfall : public SettingsGroup<AdPlacementProviderWaterfall> {
public:
    static void AddMappings(MappingBuilder<AdPlacementProviderWaterfall>& m);

    StringList interstitial;
    StringList playable;
    StringList reward;
    StringList banner;
};

class InterstitialLocation : public SettingsGroup<InterstitialLocation> {
public:
    static void AddMappings(MappingBuilder<InterstitialLocation>& m);

    std::string location;
    bool canShow = false;
    std::int64_t cooldown = 0;
    float probability = 0.0f;
};

class RewardAdBlockerSettings : public SettingsGroup<RewardAdBlockerSettings> {
public:
    static void AddMappings(MappingBuilder<RewardAdBlockerSettings>& m);

    bool enabled = false;
    std::int64_t duration = 0;
    std::int64_t overtimeToKill = 0;
    std::int64_t retryInterval = 0;
};

// "adSettings".
class AdSettings : public SettingsGroup<AdSettings> {
public:
    static void AddMappings(MappingBuilder<AdSettings>& m);

    std::int64_t bannerCountUpTime = 0;
    bool enableDoubleIntSystem = false;
    std::int64_t firstTimeInterstitialStartDelay = 0;
    std::int64_t interstitialGlobalCoolDown = 0;
    // Being a vector and not a map, this can hold two records with the same location, so a lookup
    // by location has to decide which one counts.
    std::vector<Group<InterstitialLocation>> interstitialLocationSettings;
    std::int64_t interstitialStartDelay = 0;
    bool rectangularBannersEnabled = false;
    // The one switch in these groups that starts on: with no server value, regular banners are
    // enabled and rectangular ones are not.
    bool regularBannersEnabled = true;
    Group<RewardAdBlockerSettings> rewardAdBlockerSettings;
    std::int64_t rewardAdInterstitialCooldown = 0;
    bool useMainWaterfallOnly = false;
};

}  // namespace QvGameSettings::GameSettings
