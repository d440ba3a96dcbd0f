#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every event the ad-mediation SDK reports.
enum class AdMediationEvent {
    InitializationCompleted,
    RewardedVideoOpened,
    RewardedVideoClosed,
    RewardedVideoAvailable,
    RewardedVideoUnavailable,
    RewardedVideoShowFailed,
    RewardedVideoRewarded,
    RewardedVideoClicked,
    RewardedVideoStarted,
    RewardedVideoEnded,
    RewardedVideoAvailabilityChanged,
    RewardedVideoDemandOnlyOpened,
    RewardedVideoDemandOnlyClosed,
    RewardedVideoDemandOnlyLoaded,
    RewardedVideoDemandOnlyLoadFailed,
    RewardedVideoDemandOnlyShowFailed,
    RewardedVideoDemandOnlyRewarded,
    RewardedVideoDemandOnlyClicked,
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialOpened,
    InterstitialClicked,
    InterstitialShowSucceeded,
    InterstitialShowFailed,
    InterstitialClosed,
    InterstitialDemandOnlyReady,
    InterstitialDemandOnlyLoadFailed,
    InterstitialDemandOnlyOpened,
    InterstitialDemandOnlyClicked,
    InterstitialDemandOnlyShowFailed,
    InterstitialDemandOnlyClosed,
    BannerLoaded,
    BannerLoadFailed,
    BannerClicked,
    BannerScreenPresented,
    BannerScreenDismissed,
    BannerLeftApplication,
    OfferwallOpened,
    OfferwallClosed,
    OfferwallShowFailed,
    OfferwallCredited,
    OfferwallCreditsFailed,
    OfferwallAvailable,
    ImpressionSuccess,
    ImpressionDataReady,
};

inline constexpr int kAdMediationEventCount =
    static_cast<int>(AdMediationEvent::ImpressionDataReady) + 1;

std::string_view AdMediationEventName(AdMediationEvent event);

// The ad-mediation SDK's stand-in: it records what it is told and answers at once (the start
// reports its completion before returning); no advert is ever loaded and nothing leaves the
// machine. Main thread only.
class AdMediationSdk {
public:
    // An event's data as the SDK describes it (ad info, placement, error).
    using Handler = std::function<void(const std::string& data)>;

    struct Record {
        int initCalls = 0;
        // The key of the last start; keep it out of logs.
        std::string appKey;
        // Every pause state passed on, in order.
        std::vector<bool> pauseStates;
    };

    static void Init(const std::string& appKey);
    static void OnApplicationPause(bool paused);

    // Handlers of one event, called in subscription order; 0 names none.
    static int Subscribe(AdMediationEvent event, Handler handler);
    static void Unsubscribe(int subscription);
    static int SubscriberCount(AdMediationEvent event);
    // The SDK reports an event to its handlers.
    static void Raise(AdMediationEvent event, const std::string& data);

    static const Record& Recorded();
    // Forgets the record and the handlers.
    static void Clear();
};

}  // namespace engine
