#pragma once

#include "core/events/Event.h"

namespace QvGameCore::Events {

// The game core's static signals. Raise on the main thread.
class GameCoreEvents {
public:
    // A level was completed (the progress record moved to the next level).
    static QvCore::Events::Event<>& LevelCompleted();
    // Raises LevelCompleted; nothing without listeners.
    static void SendLevelCompletedEvent();
};

}  // namespace QvGameCore::Events
