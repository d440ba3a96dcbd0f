/*
 * Turns level completions and advert clicks and views into named SDK events with text values. Each
 * sender builds its value map and passes it through SendAppsFlyerEvent, where the remote settings
 * decide by event name whether it goes out. The settings are looked up at each send, so nothing
 * about them is cached here.
 */
#include "services/attribution/AppsFlyerEventsManager.h"

#include <utility>

#include "core/facade/Umbrella.h"
#include "core/progress/GameCoreEvents.h"
#include "engine/sdk/AttributionSdk.h"
#include "services/attribution/AttributionFormat.h"
#include "settings/GameSettings.h"

namespace QvAttribution::Attribution {

AppsFlyerEventsManager::AppsFlyerEventsManager()
    : m_levelCompleted(QvGameCore::Events::GameCoreEvents::LevelCompleted().Subscribe(
          [this] { HandleLevelAchievedEvent(); })) {}

AppsFlyerEventsManager::~AppsFlyerEventsManager() {
    // The subscribed callback captures this, so it must be removed before the object goes away.
    QvGameCore::Events::GameCoreEvents::LevelCompleted().Unsubscribe(m_levelCompleted);
}

void AppsFlyerEventsManager::HandleLevelAchievedEvent() {
    // The progress manager's current level is taken as one past the completed level: at current
    // level 5 the event carries "4".
    SendLevelAchievedEvent(QvCore::Umbrella::GameCore().ProgressManager().GetCurrentLevel() - 1,
                           std::nullopt);
}

void AppsFlyerEventsManager::SendLevelAchievedEvent(int level, std::optional<float> score) {
    std::map<std::string, std::string> values{{"af_level", std::to_string(level)}};
    // Without a score the key is left out entirely, not sent as 0.
    if (score) {
        values["af_score"] = FixedDecimals(*score);
    }
    SendAppsFlyerEvent(AF_LEVEL_ACHIEVED, std::move(values));
}

void AppsFlyerEventsManager::SendAdClickedEvent(const std::string& adType) {
    SendAppsFlyerEvent(AF_AD_CLICK, {{"af_adrev_ad_type", adType}, {"af_currency", "USD"}});
}

void AppsFlyerEventsManager::SendAdViewedEvent(const std::string& adType) {
    SendAppsFlyerEvent(AF_AD_VIEW, {{"af_adrev_ad_type", adType}, {"af_currency", "USD"}});
}

void AppsFlyerEventsManager::SendAppsFlyerEvent(const std::string& name,
                                                std::map<std::string, std::string> values) {
    if (ShouldSendEvent(name)) {
        engine::AttributionSdk::SendEvent(name, std::move(values));
    }
}

bool AppsFlyerEventsManager::ShouldSendEvent(const std::string& name) {
    const auto settings = QvCore::Umbrella::GameSettings().GetGameSettings();
    if (!settings || !settings->appsFlyerAttributionSettings) {
        return false;
    }
    for (const auto& entry : settings->appsFlyerAttributionSettings->customEventSettings) {
        // Empty entries are skipped and the first match decides, so a later duplicate with another
        // `enabled` has no effect. An event not listed is not sent.
        if (entry && entry->eventName == name) {
            return entry->enabled;
        }
    }
    return false;
}

}  // namespace QvAttribution::Attribution
