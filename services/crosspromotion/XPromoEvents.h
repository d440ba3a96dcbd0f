/*
 * Gives cross-promotion code shared static events, so that raisers and listeners need not know
 * each other. Listeners subscribe to the event members, and raisers call the matching Send method,
 * which passes its arguments on unchanged. One class covers the outcome of adverts, the other what
 * happens during a display, including the end of DurationTimer's count-down.
 */
#pragma once

#include <string>

#include "core/events/Event.h"

namespace QvXPromo {

// The cross-promotion advert events of a full integration. Nothing raises them in this game; each
// Send... raises over the current listeners. Main thread.
class XPromoEvents {
public:
    using Signal = QvCore::Events::Event<>;
    using TextEvent = QvCore::Events::Event<const std::string&>;

    // Inline statics give one event object for the whole program, however many files include this
    // header, so subscribers and raisers meet on the same one.
    static inline Signal OnInterstitialAdStartedEvent;
    static inline Signal OnInterstitialAdFinishedEvent;
    static inline Signal OnInterstitialAdClickedEvent;
    static inline TextEvent OnInterstitialAdShowFailedEvent;
    static inline Signal OnRewardAdStartedEvent;
    static inline Signal OnRewardAdRewardedEvent;
    // Carries a number as well as the text, unlike the interstitial failure, so its listeners need
    // both parameters.
    static inline QvCore::Events::Event<int, const std::string&> OnRewardAdShowFailedEvent;
    static inline Signal OnRewardAdSkippedEvent;
    static inline Signal OnRewardAdClickedEvent;

    static void SendOnInterstitialAdStartedEvent() { OnInterstitialAdStartedEvent.Raise(); }
    static void SendOnInterstitialAdFinishedEvent() { OnInterstitialAdFinishedEvent.Raise(); }
    static void SendOnInterstitialAdClickedEvent() { OnInterstitialAdClickedEvent.Raise(); }
    static void SendOnInterstitialAdShowFailedEvent(const std::string& error) {
        OnInterstitialAdShowFailedEvent.Raise(error);
    }
    static void SendOnRewardAdStartedEvent() { OnRewardAdStartedEvent.Raise(); }
    static void SendOnRewardAdRewardedEvent() { OnRewardAdRewardedEvent.Raise(); }
    static void SendOnRewardAdShowFailedEvent(int code, const std::string& error) {
        OnRewardAdShowFailedEvent.Raise(code, error);
    }
    static void SendOnRewardAdSkippedEvent() { OnRewardAdSkippedEvent.Raise(); }
    static void SendOnRewardAdClickedEvent() { OnRewardAdClickedEvent.Raise(); }
};

// The presses and timers of a cross-promotion display. Main thread.
class XPromoDisplayDriverEvents {
public:
    using Signal = QvCore::Events::Event<>;

    static inline Signal OnSkipButtonPressedEvent;
    static inline Signal OnDurationTimerEndedEvent;
    static inline Signal OnExitButtonPressedEvent;
    // Passes on the enabled value given to SendOnAudioButtonClickedEvent.
    static inline QvCore::Events::Event<bool> OnAudioButtonClickedEvent;
    static inline Signal OnDebugShowIDsClickedEvent;
    static inline Signal OnDestroyedUniWebViewURLEvent;

    static void SendSkipButtonPressedEvent() { OnSkipButtonPressedEvent.Raise(); }
    // DurationTimer::Update calls this after it has cleared its running flag, so a listener
    // already sees the timer stopped.
    static void SendDurationTimerEndedEvent() { OnDurationTimerEndedEvent.Raise(); }
    static void SendExitButtonPressedEvent() { OnExitButtonPressedEvent.Raise(); }
    static void SendOnAudioButtonClickedEvent(bool enabled) {
        OnAudioButtonClickedEvent.Raise(enabled);
    }
    static void SendOnDebugShowIDsClickedEvent() { OnDebugShowIDsClickedEvent.Raise(); }
    static void SendOnDestroyedUniWebViewURLEvent() { OnDestroyedUniWebViewURLEvent.Raise(); }
};

}  // namespace QvXPromo
