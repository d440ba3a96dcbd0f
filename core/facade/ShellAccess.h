#pragma once

#include <functional>
#include <string>

#include "core/facade/AccessBase.h"
#include "engine/math/Color.h"

namespace engine {
class Behaviour;
class Transform;
}  // namespace engine

namespace QvCore::Facade {

// How a rewarded advert ended.
enum class VideoResult { Failed = 0, FailedNoInternet = 1, Skipped = 2, Finished = 3 };

// The advert shell: no advert is ever shown; callbacks run synchronously inside the call.
class AdsAccess : public AccessBase {
public:
    AdsAccess() : AccessBase("Ads") {}

    bool CanShowInterstitialAd(const std::string& location) const;
    bool CanShowRewardAd(const std::string& location) const;
    bool IsAdShowing() const { return false; }
    void ShowInterstitialAd(const std::string& location,
                            const std::function<void()>& interstitialFinished);
    // Calls rewardAdFinished with Finished at once.
    void ShowRewardAd(const std::string& location,
                      const std::function<void(VideoResult)>& rewardAdFinished);
    void SetBannerAdsEnabled(bool enabled);
    void SetBannerSizeToRegular() {}
    void SetBannerSizeToRectangular() {}
    void SetBannerBackgroundColor(const engine::Color& color);
};

// The cross-promotion shell: nothing is ever shown.
class CrossPromotionAccess : public AccessBase {
public:
    CrossPromotionAccess() : AccessBase("CrossPromotion") {}

    bool TryShowCrossPromotionAmbient(engine::Transform* containerTransform);
    bool TryShowCrossPromotionAmbient(engine::Behaviour* ambientBehaviour);
    bool TryShowCrossPromotionBootInterstitial() { return false; }
};

}  // namespace QvCore::Facade
