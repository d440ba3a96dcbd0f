/*
 * Answers the advert and cross-promotion calls without showing anything: the availability queries
 * return false, the banner setters do nothing, and the show calls go straight to their callbacks.
 */
#include "core/facade/ShellAccess.h"

namespace QvCore::Facade {

bool AdsAccess::CanShowInterstitialAd(const std::string&) const {
    return false;
}

bool AdsAccess::CanShowRewardAd(const std::string&) const {
    return false;
}

void AdsAccess::ShowInterstitialAd(const std::string&,
                                   const std::function<void()>& interstitialFinished) {
    // Calling an empty std::function throws, so the callback is optional only because of this
    // test.
    if (interstitialFinished) {
        interstitialFinished();
    }
}

void AdsAccess::ShowRewardAd(const std::string&,
                             const std::function<void(VideoResult)>& rewardAdFinished) {
    if (rewardAdFinished) {
        // The result is Finished even though CanShowRewardAd answers false, so a caller that skips
        // the query still gets its reward path.
        rewardAdFinished(VideoResult::Finished);
    }
}

void AdsAccess::SetBannerAdsEnabled(bool) {}

void AdsAccess::SetBannerBackgroundColor(const engine::Color&) {}

bool CrossPromotionAccess::TryShowCrossPromotionAmbient(engine::Transform*) {
    return false;
}

bool CrossPromotionAccess::TryShowCrossPromotionAmbient(engine::Behaviour*) {
    return false;
}

}  // namespace QvCore::Facade
