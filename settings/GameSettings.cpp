/*
 * Binds the settings document's JSON keys to its members, decides whether a document may replace
 * the cached one, and registers the class under its object type. One mapping builder passes
 * through the base document's fields, the shared groups and then the game's own groups, so all of
 * them end up in a single key table.
 */
#include "settings/GameSettings.h"

#include "server/objects/ServerFieldOps.h"
#include "server/objects/ServerObjectFactory.h"
#include "server/objects/ServerObjectTypes.h"

namespace QvGameSettings::GameSettings {

void GameSettings::AddMappings(MappingBuilder<GameSettings>& m) {
    using G = GameSettings;
    // The string is the JSON key and the pointer picks the member. A member can be renamed freely,
    // but a changed key no longer matches documents that use the old one, the built-in asset's
    // JSON included.
    m.Base<QvServer::Requests::ServerObjectDocument>()
        .Map("adPlacementProviderWaterfall", &G::adPlacementProviderWaterfall)
        .Map("adSettings", &G::adSettings)
        .Map("abGroup", &G::abGroup)
        .Map("analyticsSampling", &G::analitycsSamplingSettings)
        .Map("crossPromotionGlobalSettings", &G::crossPromotionSettings)
        .Map("firehoseSettings", &G::firehoseSettings)
        .Map("forceConnectionSettings", &G::forceConnectionSettings)
        .Map("gdpr", &G::gdpr)
        .Map("gameID", &G::gameID)
        .Map("idfaSettings", &G::idfaSettings)
        .Map("links", &G::links)
        .Map("mutationHistorySettings", &G::mutationHistorySettings)
        .Map("pushNotificationInfos", &G::pushNotificationInfos)
        .Map("pushNotificationSettings", &G::pushNotificationSettings)
        .Map("ratingsSettings", &G::ratingsSettings)
        .Map("webImageSettings", &G::webImageSettings)
        .Map("tenjinAttributionSettings", &G::tenjinAttributionSettings)
        .Map("appsFlyerAttributionSettings", &G::appsFlyerAttributionSettings)
        .Map("xPromoSettings", &G::xPromoSettings)
        .Map("loadGameSettings", &G::loadGameSettings);
    ProjectAddMappings(m);
}

// These keys go into the same builder, so they sit at the same JSON level as the shared groups and
// must not reuse one of their keys.
void GameSettings::ProjectAddMappings(MappingBuilder<GameSettings>& m) {
    m.Map("gameplaySettings", &GameSettings::gameplaySettings)
        .Map("offlineEarningsVideoRewardButton", &GameSettings::offlineEarningsVideoRewardButton);
}

// Asked of the new document, with the cached one as the argument. The game check runs first, so a
// document with an empty gameID is refused before the base class compares anything.
bool GameSettings::IsNewer(const QvServer::Requests::ServerObjectBase* cacheData) const {
    return gameID == GAME_ID && ServerObjectDocument::IsNewer(cacheData);
}

// A group that is present with a cooldown of 0 gives the same answer as a missing group, so
// callers can't tell the two apart.
std::int64_t GameSettings::GetInterstitialGlobalCoolDown() const {
    return adSettings ? adSettings->interstitialGlobalCoolDown : 0;
}

void RegisterGameSettingsType() {
    QvServer::Requests::ServerObjectTypes::Add([] {
        QvServer::Requests::ServerObjectFactory::RegisterType<GameSettings>(
            GameSettings::OBJECT_TYPE);
    });
}

}  // namespace QvGameSettings::GameSettings
