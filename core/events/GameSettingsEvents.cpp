/*
 * Announces updated game settings through one shared event, keeping one listener's exception from
 * stopping the others.
 */
#include "core/events/GameSettingsEvents.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace QvGameSettings {

QvCore::Events::Event<>& GameSettingsEvents::GameSettingsUpdated() {
    static QvCore::Events::Event<> s_event;
    return s_event;
}

void GameSettingsEvents::SendGameSettingsUpdatedEvent() {
    GameSettingsUpdated().RaiseEach([](std::exception_ptr error) {
        // An exception_ptr has to be rethrown to read its message. Both handlers swallow it, which
        // lets RaiseEach go on to the next listener.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& thrown) {
            engine::Log::Error(std::string("A settings-updated listener failed: ") + thrown.what());
        } catch (...) {
            engine::Log::Error("A settings-updated listener failed");
        }
    });
}

}  // namespace QvGameSettings
