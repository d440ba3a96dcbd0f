/*
 * Turns the authored JSON asset into a settings document, which the settings manager asks for
 * through its IDelegate interface, and registers both scene types.
 */
#include "settings/GameSettingsInterface.h"

#include "engine/reflect/TypeRegistry.h"

namespace QvGameSettings {

std::shared_ptr<GameSettings::GameSettings> GameSettingsScriptable::MakeGameSettings() const {
    // Parsing fills a default-constructed document, which is why gdpr and ratingsSettings exist
    // even when the JSON omits them.
    auto settings = std::make_shared<GameSettings::GameSettings>();
    settings->ParseResponse(gameSettings, true);
    return settings;
}

std::shared_ptr<GameSettings::GameSettings> GameSettingsInterface::GetGameSettings() {
    const GameSettingsScriptable* asset = m_gameSettingsScriptable.Get();
    return asset ? asset->MakeGameSettings() : nullptr;
}

void RegisterSettingsTypes(engine::TypeRegistry& registry) {
    registry.Register<GameSettingsScriptable>();
    registry.Register<GameSettingsInterface>();
}

}  // namespace QvGameSettings
