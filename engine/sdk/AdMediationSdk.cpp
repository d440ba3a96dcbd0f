/*
 * Stands in for an ad SDK by keeping a record of calls and a list of event handlers in one static
 * state object. Subscribe adds to the list; Raise walks it and calls the handlers of the matching
 * event before it returns. Init goes through Raise too, so a handler must be subscribed before
 * Init to hear of its completion. Clear puts the whole state back to its defaults.
 */
#include "engine/sdk/AdMediationSdk.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// One list holds the subscriptions of all events in the order they were made; Raise and
// SubscriberCount pick out theirs by comparing the event.
struct AdMediationSubscription {
    int id;
    AdMediationEvent event;
    AdMediationSdk::Handler handler;
};

struct AdMediationSdkState {
    AdMediationSdk::Record record;
    std::vector<AdMediationSubscription> subscriptions;
    // Starts at 1 because Subscribe returns 0 when it adds nothing.
    int nextSubscription = 1;
};

AdMediationSdkState& AdMediationState() {
    static AdMediationSdkState state;
    return state;
}

}  // namespace

// The names are string literals, so the returned view stays valid for the whole run. With no
// default case, a compiler that checks enum switches can warn when a new event has no name here.
std::string_view AdMediationEventName(AdMediationEvent event) {
    switch (event) {
        case AdMediationEvent::InitializationCompleted:
            return "InitializationCompleted";
        case AdMediationEvent::RewardedVideoOpened:
            return "RewardedVideoOpened";
        case AdMediationEvent::RewardedVideoClosed:
            return "RewardedVideoClosed";
        case AdMediationEvent::RewardedVideoAvailable:
            return "RewardedVideoAvailable";
        case AdMediationEvent::RewardedVideoUnavailable:
            return "RewardedVideoUnavailable";
        case AdMediationEvent::RewardedVideoShowFailed:
            return "RewardedVideoShowFailed";
        case AdMediationEvent::RewardedVideoRewarded:
            return "RewardedVideoRewarded";
        case AdMediationEvent::RewardedVideoClicked:
            return "RewardedVideoClicked";
        case AdMediationEvent::RewardedVideoStarted:
            return "RewardedVideoStarted";
        case AdMediationEvent::RewardedVideoEnded:
            return "RewardedVideoEnded";
        case AdMediationEvent::RewardedVideoAvailabilityChanged:
            return "RewardedVideoAvailabilityChanged";
        case AdMediationEvent::RewardedVideoDemandOnlyOpened:
            return "RewardedVideoDemandOnlyOpened";
        case AdMediationEvent::RewardedVideoDemandOnlyClosed:
            return "RewardedVideoDemandOnlyClosed";
        case AdMediationEvent::RewardedVideoDemandOnlyLoaded:
            return "RewardedVideoDemandOnlyLoaded";
        case AdMediationEvent::RewardedVideoDemandOnlyLoadFailed:
            return "RewardedVideoDemandOnlyLoadFailed";
        case AdMediationEvent::RewardedVideoDemandOnlyShowFailed:
            return "RewardedVideoDemandOnlyShowFailed";
        case AdMediationEvent::RewardedVideoDemandOnlyRewarded:
            return "RewardedVideoDemandOnlyRewarded";
        case AdMediationEvent::RewardedVideoDemandOnlyClicked:
            return "RewardedVideoDemandOnlyClicked";
        case AdMediationEvent::InterstitialReady:
            return "InterstitialReady";
        case AdMediationEvent::InterstitialLoadFailed:
            return "InterstitialLoadFailed";
        case AdMediationEvent::InterstitialOpened:
            return "InterstitialOpened";
        case AdMediationEvent::InterstitialClicked:
            return "InterstitialClicked";
        case AdMediationEvent::InterstitialShowSucceeded:
            return "InterstitialShowSucceeded";
        case AdMediationEvent::InterstitialShowFailed:
            return "InterstitialShowFailed";
        case AdMediationEvent::InterstitialClosed:
            return "InterstitialClosed";
        case AdMediationEvent::InterstitialDemandOnlyReady:
            return "InterstitialDemandOnlyReady";
        case AdMediationEvent::InterstitialDemandOnlyLoadFailed:
            return "InterstitialDemandOnlyLoadFailed";
        case AdMediationEvent::InterstitialDemandOnlyOpened:
            return "InterstitialDemandOnlyOpened";
        case AdMediationEvent::InterstitialDemandOnlyClicked:
            return "InterstitialDemandOnlyClicked";
        case AdMediationEvent::InterstitialDemandOnlyShowFailed:
            return "InterstitialDemandOnlyShowFailed";
        case AdMediationEvent::InterstitialDemandOnlyClosed:
            return "InterstitialDemandOnlyClosed";
        case AdMediationEvent::BannerLoaded:
            return "BannerLoaded";
        case AdMediationEvent::BannerLoadFailed:
            return "BannerLoadFailed";
        case AdMediationEvent::BannerClicked:
            return "BannerClicked";
        case AdMediationEvent::BannerScreenPresented:
            return "BannerScreenPresented";
        case AdMediationEvent::BannerScreenDismissed:
            return "BannerScreenDismissed";
        case AdMediationEvent::BannerLeftApplication:
            return "BannerLeftApplication";
        case AdMediationEvent::OfferwallOpened:
            return "OfferwallOpened";
        case AdMediationEvent::OfferwallClosed:
            return "OfferwallClosed";
        case AdMediationEvent::OfferwallShowFailed:
            return "OfferwallShowFailed";
        case AdMediationEvent::OfferwallCredited:
            return "OfferwallCredited";
        case AdMediationEvent::OfferwallCreditsFailed:
            return "OfferwallCreditsFailed";
        case AdMediationEvent::OfferwallAvailable:
            return "OfferwallAvailable";
        case AdMediationEvent::ImpressionSuccess:
            return "ImpressionSuccess";
        // This event leaves the switch and takes its name from the final return. The event count
        // in the header is derived from this enumerator, so an event added after it would need
        // that count changed.
        case AdMediationEvent::ImpressionDataReady:
            break;
    }
    return "ImpressionDataReady";
}

// The record is filled before the event goes out, so a handler that reads Recorded() sees the new
// count and key. Two calls with keys "a" and "b" leave initCalls at 2 and appKey at "b", and the
// event is raised both times.
void AdMediationSdk::Init(const std::string& appKey) {
    ++AdMediationState().record.initCalls;
    AdMediationState().record.appKey = appKey;
    Raise(AdMediationEvent::InitializationCompleted, {});
}

void AdMediationSdk::OnApplicationPause(bool paused) {
    AdMediationState().record.pauseStates.push_back(paused);
}

int AdMediationSdk::Subscribe(AdMediationEvent event, Handler handler) {
    // An empty std::function throws when called, so it is refused here and Raise need not test its
    // handlers. No number is used up.
    if (!handler) {
        return 0;
    }
    // Removing a subscription does not free its number: after 1, 2 and 3, with 2 removed, the next
    // is 4.
    const int id = AdMediationState().nextSubscription++;
    AdMediationState().subscriptions.push_back({id, event, std::move(handler)});
    return id;
}

// A number that is not in the list, 0 included, matches nothing and leaves the list as it was.
void AdMediationSdk::Unsubscribe(int subscription) {
    std::erase_if(
        AdMediationState().subscriptions,
        [subscription](const AdMediationSubscription& s) { return s.id == subscription; });
}

// Counts subscriptions, not distinct handlers: one handler subscribed twice to an event counts as
// 2.
int AdMediationSdk::SubscriberCount(AdMediationEvent event) {
    const auto& subscriptions = AdMediationState().subscriptions;
    return static_cast<int>(
        std::count_if(subscriptions.begin(), subscriptions.end(),
                      [event](const AdMediationSubscription& s) { return s.event == event; }));
}

void AdMediationSdk::Raise(AdMediationEvent event, const std::string& data) {
    // A handler may unsubscribe while it runs: call over a copy.
    const std::vector<AdMediationSubscription> subscriptions = AdMediationState().subscriptions;
    // The copy also fixes who hears this event: if the first handler unsubscribes the second, the
    // second is still called this time, and a handler added meanwhile waits for the next Raise.
    for (const AdMediationSubscription& subscription : subscriptions) {
        if (subscription.event == event) {
            subscription.handler(data);
        }
    }
}

// The reference is to the live record: later calls show through it, and Clear resets it in place.
const AdMediationSdk::Record& AdMediationSdk::Recorded() {
    return AdMediationState().record;
}

void AdMediationSdk::Clear() {
    AdMediationState() = {};
}

}  // namespace engine
