#pragma once

#include "core/ui/PopUpBase.h"
#include "engine/object/Behaviour.h"

namespace QvAds {

// Shown over the screen while a rewarded advert plays; no behaviour of its own.
class RewardAdBlocker final : public QvCore::UI::PopUpBase {
    ENGINE_COMPONENT(RewardAdBlocker, "QvAds.RewardAdBlocker")
public:
    RewardAdBlocker() = default;
    RewardAdBlocker(const RewardAdBlocker& other) : QvCore::UI::PopUpBase(other) {}
};

// The banner's backdrop of a full integration; does nothing here.
class MAXBannerBackgroundCtrl final : public engine::Behaviour {
    ENGINE_COMPONENT(MAXBannerBackgroundCtrl, "QvAds.MAXBannerBackgroundCtrl")
public:
    MAXBannerBackgroundCtrl() = default;
    MAXBannerBackgroundCtrl(const MAXBannerBackgroundCtrl&) = default;
};

// The advert revenue tracker of a full integration; nothing counts here.
class FirebaseAdsTracker {
public:
    static inline int count = 0;
};

}  // namespace QvAds
