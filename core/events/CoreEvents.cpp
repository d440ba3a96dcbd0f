/*
 * Holds the framework's process-wide signals and the functions that raise them. Each accessor
 * returns a function-local static, so the event is built on first use, whichever caller comes
 * first, and subscribers and senders share that one object. A Send function runs the listeners
 * before it returns, and a listener's exception stops the remaining ones and reaches the sender.
 */
#include "core/events/CoreEvents.h"

namespace QvCore::Events {

Event<>& CoreEvents::SystemBackPressed() {
    static Event<> s_event;
    return s_event;
}
Event<UI::PopUpBase*>& CoreEvents::PopupShown() {
    static Event<UI::PopUpBase*> s_event;
    return s_event;
}
Event<UI::PopUpBase*>& CoreEvents::PopupClosed() {
    static Event<UI::PopUpBase*> s_event;
    return s_event;
}
// The high and low priority events are separate objects with separate listener lists. Nothing here
// links or orders them, so the order between the two groups is the order in which the caller sends
// them.
Event<bool>& CoreEvents::highPriorityOnApplicationPause() {
    static Event<bool> s_event;
    return s_event;
}
Event<bool>& CoreEvents::lowPriorityOnApplicationPause() {
    static Event<bool> s_event;
    return s_event;
}
Event<>& CoreEvents::highPriorityOnApplicationQuit() {
    static Event<> s_event;
    return s_event;
}
Event<>& CoreEvents::lowPriorityOnApplicationQuit() {
    static Event<> s_event;
    return s_event;
}
Event<>& CoreEvents::newPlayRecorded() {
    static Event<> s_event;
    return s_event;
}
Event<>& CoreEvents::OnIDFACompleted() {
    static Event<> s_event;
    return s_event;
}
Event<bool>& CoreEvents::OnSplashScreenCompleted() {
    static Event<bool> s_event;
    return s_event;
}
Event<>& CoreEvents::OnCanvasChanged() {
    static Event<> s_event;
    return s_event;
}

void CoreEvents::SendSystemBackPressedEvent() {
    SystemBackPressed().Raise();
}
// The raw pointer is handed to the listeners unchanged, without a null check or any share in
// ownership, so it has to stay valid for the whole raise.
void CoreEvents::SendPopupShownEvent(UI::PopUpBase* popUpBase) {
    PopupShown().Raise(popUpBase);
}
void CoreEvents::SendPopupClosedEvent(UI::PopUpBase* popUpBase) {
    PopupClosed().Raise(popUpBase);
}
void CoreEvents::SendHighPriorityOnApplicationPauseEvent(bool pause) {
    highPriorityOnApplicationPause().Raise(pause);
}
void CoreEvents::SendLowPriorityOnApplicationPauseEvent(bool pause) {
    lowPriorityOnApplicationPause().Raise(pause);
}
void CoreEvents::SendHighPriorityOnApplicationQuitEvent() {
    highPriorityOnApplicationQuit().Raise();
}
void CoreEvents::SendLowPriorityOnApplicationQuitEvent() {
    lowPriorityOnApplicationQuit().Raise();
}
void CoreEvents::SendNewPlayRecordedEvent() {
    newPlayRecorded().Raise();
}
void CoreEvents::SendOnIDFACompleted() {
    OnIDFACompleted().Raise();
}
void CoreEvents::SendOnSplashScreenCompleted(bool comingFromSplash) {
    OnSplashScreenCompleted().Raise(comingFromSplash);
}
void CoreEvents::SendOnCanvasChangedEvent() {
    OnCanvasChanged().Raise();
}

}  // namespace QvCore::Events
