/*
 * Makes the advert components known to the engine's type registry, so that scenes and prefabs can
 * refer to them.
 */
#include "services/ads/AdsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "services/ads/AdShells.h"
#include "services/ads/AdsInterface.h"
#include "services/ads/ClearInterstitialPopUp.h"
#include "services/ads/RewardAdOfferedTrigger.h"

namespace QvAds {

void RegisterAdsTypes(engine::TypeRegistry& registry) {
    // FirebaseAdsTracker from AdShells.h is absent because it is not a component.
    registry.Register<AdsInterface>();
    registry.Register<ClearInterstitialPopUp>();
    registry.Register<RewardAdBlocker>();
    registry.Register<RewardAdOfferedTrigger>();
    registry.Register<MAXBannerBackgroundCtrl>();
}

}  // namespace QvAds
