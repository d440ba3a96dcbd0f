#pragma once

#include <array>
#include <optional>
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

// The same layers in drawing order, lowest first: the loading screen covers the game, the splash
// covers the loading screen, the pop-ups that ask the player something come above both, and the
// pop-ups that stop play are on top.
inline constexpr std::array<std::string_view, 13> kFrameworkSortingLayerDrawOrder{
    "BannerAdBlocker",
    "CrossPromotionBanner",
    "CrossPromoInterstitial",
    "PopUpClearInterstitial",
    "RewardAdBlocker",
    "LoadingScreen",
    "FakeSplashScreen",
    "PopUpInfo",
    "RateUsPopUp",
    "PopUpGDPR",
    "IDFAPopUp",
    "ForceUpgradePopup",
    "PopUpForceConnection",
};

// The canvas sorting order of the lowest framework layer: above every canvas of the game and the
// core canvas.
inline constexpr int kFrameworkSortingLayerBaseOrder = 1000;

// The canvas sorting order that draws on the named framework layer; nothing for another name.
constexpr std::optional<int> SortingOrderOfLayer(std::string_view layerName) {
    for (std::size_t i = 0; i < kFrameworkSortingLayerDrawOrder.size(); ++i) {
        if (kFrameworkSortingLayerDrawOrder[i] == layerName) {
            return kFrameworkSortingLayerBaseOrder + static_cast<int>(i);
        }
    }
    return std::nullopt;
}

}  // namespace QvCore::Utils
