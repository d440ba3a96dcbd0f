#pragma once

#include "core/events/Event.h"

namespace QvCore::UI {
class PopUpBase;
}

namespace QvCore::Events {

// The framework's application, pop-up, splash and canvas signals. Each Send... raises its event
// over the current listeners (nothing without listeners). Raise on the main thread.
class CoreEvents {
public:
    static Event<>& SystemBackPressed();
    static Event<UI::PopUpBase*>& PopupShown();
    static Event<UI::PopUpBase*>& PopupClosed();
    static Event<bool>& highPriorityOnApplicationPause();
    static Event<bool>& lowPriorityOnApplicationPause();
    static Event<>& highPriorityOnApplicationQuit();
    static Event<>& lowPriorityOnApplicationQuit();
    static Event<>& newPlayRecorded();
    static Event<>& OnIDFACompleted();
    // comingFromSplash: false from start-up without a splash, true from the splash.
    static Event<bool>& OnSplashScreenCompleted();
    static Event<>& OnCanvasChanged();

    static void SendSystemBackPressedEvent();
    static void SendPopupShownEvent(UI::PopUpBase* popUpBase);
    static void SendPopupClosedEvent(UI::PopUpBase* popUpBase);
    static void SendHighPriorityOnApplicationPauseEvent(bool pause);
    static void SendLowPriorityOnApplicationPauseEvent(bool pause);
    static void SendHighPriorityOnApplicationQuitEvent();
    static void SendLowPriorityOnApplicationQuitEvent();
    static void SendNewPlayRecordedEvent();
    static void SendOnIDFACompleted();
    static void SendOnSplashScreenCompleted(bool comingFromSplash);
    static void SendOnCanvasChangedEvent();
};

}  // namespace QvCore::Events
