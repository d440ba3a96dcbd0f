/*
 * Passes the caller's count of active pop-ups to listeners through two shared events; the count is
 * forwarded as given, not tracked here.
 */
#include "core/events/UIEvents.h"

namespace QvCore::Events {

Event<int>& UIEvents::PopUpShown() {
    static Event<int> s_event;
    return s_event;
}
Event<int>& UIEvents::PopUpClosed() {
    static Event<int> s_event;
    return s_event;
}

void UIEvents::SendPopUpShownEvent(int totalActivePopUps) {
    PopUpShown().Raise(totalActivePopUps);
}
void UIEvents::SendPopUpClosedEvent(int totalActivePopUps) {
    PopUpClosed().Raise(totalActivePopUps);
}

}  // namespace QvCore::Events
