#pragma once

#include <string>

#include "core/events/Event.h"

namespace QvAds {

// The advert events of a full integration. Nothing raises them in this game; each Send... raises
// over the current listeners (nothing without listeners). Main thread.
class AdEvents {
public:
    using TextEvent = QvCore::Events::Event<const std::string&>;

    static inline TextEvent RewardAdShown;
    static inline TextEvent RewardAdSkipped;
    static inline TextEvent InterstitialAdShown;
    static inline TextEvent CrossPromotionAdShown;
    static inline TextEvent AdShown;
    static inline QvCore::Events::Event<> AdStartedShow;
    static inline QvCore::Events::Event<> AdFailedShow;

    static void SendRewardAdShownEvent(const std::string& text) { RewardAdShown.Raise(text); }
    static void SendRewardAdSkipped(const std::string& text) { RewardAdSkipped.Raise(text); }
    static void SendInterstitialAdShownEvent(const std::string& text) {
        InterstitialAdShown.Raise(text);
    }
    static void SendCrossPromotionAdShownEvent(const std::string& text) {
        CrossPromotionAdShown.Raise(text);
    }
    static void SendAdShownEvent(const std::string& text) { AdShown.Raise(text); }
    static void SendAdStartedShowEvent() { AdStartedShow.Raise(); }
    static void SendAdFailedShowEvent() { AdFailedShow.Raise(); }
};

}  // namespace QvAds
