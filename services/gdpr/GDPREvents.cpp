/*
 * Holds the two can-track events as function-local statics, each built on first use, so a
 * subscriber or raiser can reach them at any point of start-up.
 */
#include "services/gdpr/GDPREvents.h"

namespace QvGDPR::GDPR {

QvCore::Events::Event<bool>& GDPREvents::GDPRCanTrackEvent() {
    static QvCore::Events::Event<bool> s_event;
    return s_event;
}

QvCore::Events::Event<bool>& GDPREvents::DelayedGDPRCanTrackEvent() {
    static QvCore::Events::Event<bool> s_event;
    return s_event;
}

void GDPREvents::SendGDPRCanTrackEvent(bool canTrack) {
    GDPRCanTrackEvent().Raise(canTrack);
}

void GDPREvents::SendDelayedGDPRCanTrackEvent(bool canTrack) {
    DelayedGDPRCanTrackEvent().Raise(canTrack);
}

}  // namespace QvGDPR::GDPR
