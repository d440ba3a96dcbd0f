#pragma once

#include <memory>

#include "engine/codec/JsonTree.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "engine/resource/DataAsset.h"
#include "settings/GameSettingsManager.h"

namespace engine {
class TypeRegistry;
}

namespace QvGameSettings {

// The built-in settings document as authored data: the document's JSON, read through the same
// key tables as a server answer, so a key it leaves out keeps the document's default and a group
// it leaves out stays absent.
class GameSettingsScriptable final : public engine::DataAsset {
    ENGINE_DATA_ASSET(GameSettingsScriptable, "QvGameSettings.GameSettingsScriptable")
public:
    static void Reflect(engine::TypeBuilder<GameSettingsScriptable>& t) {
        t.Field("gameSettings", &GameSettingsScriptable::gameSettings);
    }

    // A new document parsed from the asset.
    std::shared_ptr<GameSettings::GameSettings> MakeGameSettings() const;

    engine::JsonTree gameSettings = engine::JsonTree::object();
};

// The start-up scene's source of the built-in settings.
class GameSettingsInterface final : public engine::Behaviour,
                                    public GameSettingsManager::IDelegate {
    ENGINE_COMPONENT(GameSettingsInterface, "QvGameSettings.GameSettingsInterface")
public:
    GameSettingsInterface() = default;
    GameSettingsInterface(const GameSettingsInterface&) = default;

    static void Reflect(engine::TypeBuilder<GameSettingsInterface>& t) {
        t.Field("m_gameSettingsScriptable", &GameSettingsInterface::m_gameSettingsScriptable);
    }

    // Null without an asset.
    std::shared_ptr<GameSettings::GameSettings> GetGameSettings() override;

    engine::AssetRef<GameSettingsScriptable> m_gameSettingsScriptable;
};

void RegisterSettingsTypes(engine::TypeRegistry& registry);

}  // namespace QvGameSettings
