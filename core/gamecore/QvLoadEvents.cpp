/*
 * Holds the one load-screen-closed event in a function-local static, so subscribers and the sender
 * share the same instance.
 */
#include "core/gamecore/QvLoadEvents.h"

namespace QvGameCore::LoadGame {

QvCore::Events::Event<>& QvLoadEvents::LoadScreenClosedEvent() {
    static QvCore::Events::Event<> s_event;
    return s_event;
}

void QvLoadEvents::SendLoadScreenClosedEvent() {
    LoadScreenClosedEvent().Raise();
}

}  // namespace QvGameCore::LoadGame
