/*
 * Connects the settings code to the framework at program start. Types are registered right away,
 * while the manager factory and the reader functions are only stored here and do their work when
 * the framework calls them.
 */
#include "settings/GameSettingsSetup.h"

#include "core/connectivity/NetworkSettingsManager.h"
#include "core/gamecore/QvLoadGameSettings.h"
#include "engine/reflect/TypeRegistry.h"
#include "server/ui/PopupForceUpgrade.h"
#include "settings/DocumentTypes.h"
#include "settings/GameSettingsInterface.h"
#include "settings/SettingsReaders.h"

namespace QvGameSettings {

void UseGameSettings(QvCore::ServiceFactories& factories,
                     GameSettingsManager::ReceivedEventFactory receivedEvent) {
    RegisterSettingsTypes(engine::TypeRegistry::Global());
    GameSettings::RegisterGameSettingsType();
    RegisterShopAndPromotionTypes();
    factories.gameSettingsManager =
        [receivedEvent](QvCore::ServiceFactories::SceneComponent gameSettingsInterface) {
            auto manager = std::make_shared<GameSettingsManager>(receivedEvent);
            manager->Initialise(
                dynamic_cast<GameSettingsManager::IDelegate*>(gameSettingsInterface.Get()));
            return std::shared_ptr<QvCore::Services::IGameSettingsManager>(std::move(manager));
        };
    factories.networkSettingsManager = [](QvCore::ServiceFactories::SceneComponent coreUI) {
        return QvCore::Connectivity::NetworkSettingsManager::CreateForStartup(
            coreUI, &Readers::ForceConnection);
    };
    // Passing functions rather than values means the settings are looked up at the time of use,
    // not now.
    QvGameCore::LoadGame::QvLoadGameSettings::SetSubsequentBootTimeoutSource(
        &Readers::SubsequentBootTimeout);
    QvServer::UI::PopupForceUpgrade::SetStoreLinkSource(&Readers::StoreLink);
}

}  // namespace QvGameSettings
