#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/codec/JsonTree.h"
#include "services/analytics/AnalyticProviderLocalStorage.h"
#include "services/analytics/BaseProvider.h"
#include "settings/groups/AnalyticsGroups.h"

namespace QvAnalytics::Analytics {

// Sends events to the event collection endpoint: each event's finished table is cached, and when
// `countToSend` have gathered (every event when it is 0 or 1, or without the settings group), or
// at a session flush, all of them go out in one forced POST through the server queue, their
// compact JSON texts back to back, kept across restarts and retried from disk. Nothing is sent
// outside the live environment: the cache is emptied instead. Main thread only.
class FirehoseProvider final : public BaseProvider {
public:
    using Settings = QvGameSettings::GameSettings::FirehoseSettings;
    using SettingsSource = std::function<std::shared_ptr<const Settings>()>;

    static constexpr const char* PLAYER_ID_KEY = "game_player_id";
    static constexpr const char* ERROR_MESSAGE = "EventErrorCallback";

    // The collector of the test host: "https://<test host>/analytics"; empty without a test host.
    static std::string BuiltInEndpoint();

    // `settings` empty reads the current remote settings' "firehoseSettings".
    explicit FirehoseProvider(std::string builtInEndpoint = BuiltInEndpoint(),
                              SettingsSource settings = {});

    void StartSession() override {}
    void FlushSession() override { FlushCache(); }
    void AppSuspendHasBegun(bool suspend) override { m_suspendHasBegun = suspend; }

    // The configured address in the live environment when it is an https address, else the
    // built-in one.
    std::string GetAPIEndPoint();
    std::size_t CachedCount() const { return m_eventCache.size(); }

protected:
    void LogEventInternal(BaseSchema& schema) override;

private:
    void CacheEvent(BaseSchema& schema);
    void TryFlushCacheOnNewEvents();
    void FlushCache();
    bool ShouldSendEvents();
    void SendEventsToHTTP();
    void AddEventToServer(const std::string& url, std::string body);
    static void EventErrorCallback(const engine::JsonTree& error);

    AnalyticProviderLocalStorage m_localStorage;
    std::vector<engine::JsonTree> m_eventCache;
    bool m_suspendHasBegun = false;
    bool m_reportedUnsafeEndpoint = false;
    std::string m_builtInEndpoint;
    SettingsSource m_settings;
};

}  // namespace QvAnalytics::Analytics
