#pragma once

#include "core/events/Event.h"

namespace QvGameCore::LoadGame {

// Raised on the main thread whenever the load manager's last registered object unregisters.
class QvLoadEvents {
public:
    static QvCore::Events::Event<>& LoadScreenClosedEvent();
    static void SendLoadScreenClosedEvent();
};

}  // namespace QvGameCore::LoadGame
