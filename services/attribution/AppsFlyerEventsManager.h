#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/events/Event.h"

namespace QvAttribution::Attribution {

// Forwards the player's achievements to the attribution SDK once it has started; only the
// events that the remote settings' "customEventsSettings" enable are sent. Listens to the game
// core's level-completed event while it lives. Main thread only.
class AppsFlyerEventsManager {
public:
    static constexpr const char* AF_LEVEL_ACHIEVED = "af_level_achieved";
    static constexpr const char* AF_AD_CLICK = "af_ad_click";
    static constexpr const char* AF_AD_VIEW = "af_ad_view";
    static constexpr const char* AD_TYPE_INTERSTITIAL = "interstitial";
    static constexpr const char* AD_TYPE_REWARD = "reward";

    AppsFlyerEventsManager();
    ~AppsFlyerEventsManager();
    AppsFlyerEventsManager(const AppsFlyerEventsManager&) = delete;
    AppsFlyerEventsManager& operator=(const AppsFlyerEventsManager&) = delete;

    // The level just completed, counted from 0.
    void HandleLevelAchievedEvent();
    void SendLevelAchievedEvent(int level, std::optional<float> score);
    void SendAdClickedEvent(const std::string& adType);
    void SendAdViewedEvent(const std::string& adType);
    void SendAppsFlyerEvent(const std::string& name, std::map<std::string, std::string> values);
    // The `enabled` of the first settings entry with this name; false without one.
    static bool ShouldSendEvent(const std::string& name);

private:
    QvCore::Events::Subscription m_levelCompleted;
};

}  // namespace QvAttribution::Attribution
