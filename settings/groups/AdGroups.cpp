/*
 * Ties server keys to the members of the advert settings groups. These tables have no Base call,
 * and each key is spelt exactly like its member, so a new setting needs a member in the header and
 * a matching line here. The ad settings draw on two of the other tables:
 * interstitialLocationSettings is a list of location records, rewardAdBlockerSettings a single
 * record.
 */
#include "settings/groups/AdGroups.h"

#include "server/objects/ServerFieldOps.h"

namespace QvGameSettings::GameSettings {

void AdPlacementProviderWaterfall::AddMappings(MappingBuilder<AdPlacementProviderWaterfall>& m) {
    using G = AdPlacementProviderWaterfall;
    m.Map("interstitial", &G::interstitial)
        .Map("playable", &G::playable)
        .Map("reward", &G::reward)
        .Map("banner", &G::banner);
}

void InterstitialLocation::AddMappings(MappingBuilder<InterstitialLocation>& m) {
    using G = InterstitialLocation;
    m.Map("location", &G::location)
        .Map("canShow", &G::canShow)
        .Map("cooldown", &G::cooldown)
        .Map("probability", &G::probability);
}

void RewardAdBlockerSettings::AddMappings(MappingBuilder<RewardAdBlockerSettings>& m) {
    using G = RewardAdBlockerSettings;
    m.Map("enabled", &G::enabled)
        .Map("duration", &G::duration)
        .Map("overtimeToKill", &G::overtimeToKill)
        .Map("retryInterval", &G::retryInterval);
}

// A member missing from this table keeps its initial value whatever the server sends. For
// regularBannersEnabled that is true, for the other switches here false.
void AdSettings::AddMappings(MappingBuilder<AdSettings>& m) {
    using G = AdSettings;
    m.Map("bannerCountUpTime", &G::bannerCountUpTime)
        .Map("enableDoubleIntSystem", &G::enableDoubleIntSystem)
        .Map("firstTimeInterstitialStartDelay", &G::firstTimeInterstitialStartDelay)
        .Map("interstitialGlobalCoolDown", &G::interstitialGlobalCoolDown)
        .Map("interstitialLocationSettings", &G::interstitialLocationSettings)
        .Map("interstitialStartDelay", &G::interstitialStartDelay)
        .Map("rectangularBannersEnabled", &G::rectangularBannersEnabled)
        .Map("regularBannersEnabled", &G::regularBannersEnabled)
        .Map("rewardAdBlockerSettings", &G::rewardAdBlockerSettings)
        .Map("rewardAdInterstitialCooldown", &G::rewardAdInterstitialCooldown)
        .Map("useMainWaterfallOnly", &G::useMainWaterfallOnly);
}

}  // namespace QvGameSettings::GameSettings
