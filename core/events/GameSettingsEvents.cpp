#include "core/events/GameSettingsEvents.h"

namespace QvGameSettings {

QvCore::Events::Event<>& GameSettingsEvents::GameSettingsUpdated() {
    static QvCore::Events::Event<> s_event;
    return s_event;
}

void GameSettingsEvents::SendGameSettingsUpdatedEvent() {
    GameSettingsUpdated().Raise();
}

}  // namespace QvGameSettings
