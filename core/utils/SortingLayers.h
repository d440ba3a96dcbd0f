#pragma once

#include <array>
#include <string_view>

namespace QvCore::Utils {

// The framework's sorting-layer names; each framework pop-up is drawn on the layer of its name.
inline constexpr std::array<std::string_view, 13> kFrameworkSortingLayers{
    "RateUsPopUp",
    "PopUpForceConnection",
    "ForceUpgradePopup",
    "BannerAdBlocker",
    "CrossPromotionBanner",
    "RewardAdBlocker",
    "PopUpClearInterstitial",
    "PopUpInfo",
    "PopUpGDPR",
    "FakeSplashScreen",
    "CrossPromoInterstitial",
    "LoadingScreen",
    "IDFAPopUp",
};

}  // namespace QvCore::Utils
