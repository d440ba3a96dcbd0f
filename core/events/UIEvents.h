#pragma once

#include <functional>

#include "core/events/Event.h"

namespace QvCore::Events {

// Interface signals: the number of open pop-ups as pop-ups are shown and destroyed. Raise on the
// main thread.
class UIEvents {
public:
    using BasicEvent = std::function<void()>;
    using BasicEvent1ArgInt = std::function<void(int)>;

    static Event<int>& PopUpShown();
    static Event<int>& PopUpClosed();

    static void SendPopUpShownEvent(int totalActivePopUps);
    static void SendPopUpClosedEvent(int totalActivePopUps);
};

}  // namespace QvCore::Events
