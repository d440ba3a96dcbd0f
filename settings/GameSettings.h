#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/objects/ServerObjectDocument.h"
#include "settings/groups/AdGroups.h"
#include "settings/groups/AnalyticsGroups.h"
#include "settings/groups/ConsentGroups.h"
#include "settings/groups/GameplayGroups.h"
#include "settings/groups/ServiceGroups.h"

namespace QvGameSettings::GameSettings {

// The remote settings document (object type "game", cached under the id "settings"): one group
// per feature. `gdpr` and `ratingsSettings` always exist; every other group is null until a
// document carries it, and its reader then uses its own fallback. Readers keep the document by
// shared pointer, so a newer document never pulls one out from under them. Main thread only.
class GameSettings
    : public QvServer::Requests::ServerObject<GameSettings,
                                              QvServer::Requests::ServerObjectDocument> {
public:
    static constexpr const char* OBJECT_TYPE = "game";
    static constexpr const char* OBJECT_ID = "settings";
    // Documents of another game never replace a cached one.
    static constexpr const char* GAME_ID = "crateloft";

    static void AddMappings(MappingBuilder<GameSettings>& m);

    // Only a document of this game replaces the cached one, and only when it was updated later.
    bool IsNewer(const QvServer::Requests::ServerObjectBase* cacheData) const override;

    const Group<AdSettings>& GetAdSettings() const { return adSettings; }
    // 0 without advert settings.
    std::int64_t GetInterstitialGlobalCoolDown() const;

    Group<AdPlacementProviderWaterfall> adPlacementProviderWaterfall;
    Group<AdSettings> adSettings;
    std::string abGroup = "default";
    // Server key "analyticsSampling".
    Group<AnalyticsSamplingSettings> analitycsSamplingSettings;
    // Server key "crossPromotionGlobalSettings".
    Group<CrossPromotionSettings> crossPromotionSettings;
    Group<FirehoseSettings> firehoseSettings;
    Group<ForceConnectionSettings> forceConnectionSettings;
    Group<GDPR> gdpr = std::make_shared<GDPR>();
    // Empty when the document names no game.
    std::string gameID;
    Group<QvIDFASettings> idfaSettings;
    Group<Links> links;
    Group<MutationHistorySettings> mutationHistorySettings;
    std::vector<Group<PushNotificationInfo>> pushNotificationInfos;
    Group<PushNotificationSettings> pushNotificationSettings;
    Group<RatingsSettings> ratingsSettings = std::make_shared<RatingsSettings>();
    Group<WebImageSettings> webImageSettings;
    Group<TenjinAttributionSettings> tenjinAttributionSettings;
    Group<AppsFlyerAttributionSettings> appsFlyerAttributionSettings;
    Group<XPromoSettings> xPromoSettings;
    Group<LoadGameSettings> loadGameSettings;
    // The game's own groups.
    Group<GameplaySettings> gameplaySettings;
    Group<VideoRewardButtonSettings> offlineEarningsVideoRewardButton;

private:
    static void ProjectAddMappings(MappingBuilder<GameSettings>& m);
};

// Registers the document under its object type with the server client; call once at program
// start, before the server starts.
void RegisterGameSettingsType();

}  // namespace QvGameSettings::GameSettings
