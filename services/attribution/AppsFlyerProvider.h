#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "engine/sdk/AttributionSdk.h"
#include "services/attribution/AppsFlyerConversionValueManager.h"
#include "services/attribution/AppsFlyerEventsManager.h"
#include "services/attribution/AttributionKeys.h"
#include "services/attribution/ProviderBase.h"

namespace QvAttribution::Attribution {

// The install-attribution SDK's provider: starts the SDK only for players who installed recently
// enough (and were not playing before attribution came in), only with consent where consent
// applies, and stops it when the player declines. Main thread only.
class AppsFlyerProvider final : public ProviderBase {
public:
    // Declared for the tracking prompt of another platform; not used here.
    static constexpr int WAIT_ATT_AUTHORIZATION_TIME_IN_SECONDS = 75;
    static constexpr int DISABLE_AFTER_HOURS_DEFAULT = 2500;
    static constexpr std::int64_t HOURS_TO_MILLIS_COEFF = 3600000;
    static constexpr const char* MIGRATED_KEY = "migrated_to_appsflyer";

    explicit AppsFlyerProvider(AttributionKeys keys);
    ~AppsFlyerProvider() override;
    AppsFlyerProvider(const AppsFlyerProvider&) = delete;
    AppsFlyerProvider& operator=(const AppsFlyerProvider&) = delete;

    void Initialise() override;
    // False for a player who played before attribution came in, or who installed longer ago
    // than the settings' window; marks the player as migrated otherwise.
    bool ShouldInitialise();
    // `canTrack` is not used: the consent service's answers decide.
    void CheckGDPRState(bool canTrack);
    void StartAppsFlyer();
    void CheckUserDeclined();
    void SetCustomerUserID();
    void OnAppsFlyerStarted(const engine::AttributionSdk::RequestResponse& response);
    void OnConversionDataSuccess(const std::string& conversionData);
    void OnConversionDataFail(const std::string& error);
    void OnAppOpenAttributionSuccess(const std::string& attributionData);
    void OnAppOpenAttributionFail(const std::string& error);
    void DoOnApplicationPause(bool pause) override;
    void SendLevelAchievedEvent(int level, std::optional<float> score) override;

    bool HasStartCallbackBeenCalled() const { return m_appsFlyerStartCallbackCalled; }
    bool HasUserDeclined() const { return m_userDeclined; }
    AppsFlyerEventsManager* GetEventsManager() { return m_appsFlyerEventsManager.get(); }

private:
    // The SDK's log line with the text, then the SDK reads the text.
    static void LogAndParse(const char* method, const std::string& text);
    void Unsubscribe();

    std::unique_ptr<AppsFlyerConversionValueManager> m_appsFlyerConversionValueManager;
    std::unique_ptr<AppsFlyerEventsManager> m_appsFlyerEventsManager;
    bool m_userDeclined = false;
    bool m_appsFlyerStarted = false;
    bool m_appsFlyerStartCallbackCalled = false;
    AttributionKeys m_keys;
    // Each unsubscribes itself when the provider goes.
    std::vector<std::function<void()>> m_unsubscribe;
};

}  // namespace QvAttribution::Attribution
