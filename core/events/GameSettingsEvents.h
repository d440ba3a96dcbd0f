#pragma once

#include "core/events/Event.h"

namespace QvGameSettings {

// Raised by the remote settings manager whenever the game server has answered with a settings
// document. Subscribing is safe from any thread; raise on the main thread. A listener that throws
// is logged, and the others still run.
class GameSettingsEvents {
public:
    static QvCore::Events::Event<>& GameSettingsUpdated();
    static void SendGameSettingsUpdatedEvent();
};

}  // namespace QvGameSettings
