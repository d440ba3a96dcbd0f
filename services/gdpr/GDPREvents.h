#pragma once

#include "core/events/Event.h"

namespace QvGDPR::GDPR {

// Whether the player may be tracked, raised by the consent manager on every consent update, and
// once more two seconds of game time later. Each Send... raises over the current listeners
// (nothing without listeners). Raise on the main thread.
class GDPREvents {
public:
    static QvCore::Events::Event<bool>& GDPRCanTrackEvent();
    static QvCore::Events::Event<bool>& DelayedGDPRCanTrackEvent();

    static void SendGDPRCanTrackEvent(bool canTrack);
    static void SendDelayedGDPRCanTrackEvent(bool canTrack);
};

}  // namespace QvGDPR::GDPR
