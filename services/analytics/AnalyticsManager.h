#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/project/PrototypeConfig.h"
#include "core/services/AnalyticsServices.h"
#include "services/analytics/BaseProvider.h"
#include "services/analytics/FirehoseSwitches.h"
#include "services/analytics/OpenSchema.h"

namespace QvAnalytics::Analytics {

// The hub every analytics event passes through: keeps the session identity, holds open events
// until they are closed and hands each finished event to every provider in registration order.
// Providers are chosen once, in Initialize; without any, events are built and dropped. A
// provider that throws is skipped for that call and the others still run. Main thread only.
class AnalyticsManager final : public QvCore::Services::IAnalyticsManager {
public:
    using Providers = std::vector<std::shared_ptr<BaseProvider>>;
    using ProviderFactory = std::function<Providers()>;
    using SwitchesSource = std::function<FirehoseSwitches()>;

    // The save value recording that the install event was sent.
    static constexpr const char* SENT_INSTALL_EVENT_KEY = "sent_player_install_event";

    // The production manager: made and initialised with the current firehose switches.
    static std::shared_ptr<AnalyticsManager> Create();

    // Providers made by the production rule: the upload, then the debug provider, when the upload
    // is enabled.
    static Providers DefaultProviders(const FirehoseSwitches& switches);

    // Starts the session, registers the factory's providers (the production rule when empty) and
    // sends the install event once per install. `userId` is not used. `switches` is read for
    // the debug-only events; empty reads the current remote settings.
    void Initialize(const std::string& userId, const ::PrototypeConfig* config,
                    ProviderFactory providers = {}, SwitchesSource switches = {});
    void RegisterProvider(std::shared_ptr<BaseProvider> provider);
    const Providers& GetProviders() const { return m_providersList; }

    void LogEvent(const std::shared_ptr<BaseSchema>& schema);
    void AddInstantEvent(std::shared_ptr<ClosedSchema> schema) override;
    void AddOpenEvent(std::shared_ptr<OpenSchema> schema) override;
    void AddOpenDebugEvent(std::shared_ptr<OpenSchema> schema) override;
    // The key the event is held under; a taken key is skipped. -1 when the event has no join key.
    int AddOpenEventWithKey(std::shared_ptr<OpenSchema> schema) override;
    int AddOpenDebugEventWithKey(std::shared_ptr<OpenSchema> schema) override;

    template <class T>
    std::shared_ptr<T> GetOpenEvent() const {
        const auto found = m_openSchemas.find(typeid(T));
        return found == m_openSchemas.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }
    template <class T>
    std::shared_ptr<T> GetOpenEventWithKey(int key) const {
        const auto found = m_openKeySchemas.find(key);
        return found == m_openKeySchemas.end() ? nullptr
                                               : std::dynamic_pointer_cast<T>(found->second);
    }
    std::shared_ptr<OpenSchema> GetOpenOrJoinEvent(
        const QvCore::Services::OpenSchemaType& type) override;
    std::shared_ptr<OpenSchema> GetOpenOrJoinEventWithKey(
        const QvCore::Services::OpenSchemaType& type, int key) override;
    void CloseOpenEvent(const QvCore::Services::OpenSchemaType& type) override;
    void CloseOpenEventWithKey(const QvCore::Services::OpenSchemaType& type, int key) override;
    void CloseAnyOpenEvents();
    void IncreaseRewardAdOfferedCount() override;

    void AppSuspendHasBegun(bool suspend) override;
    void DoOnApplicationPause(bool pause) override;
    void DoOnApplicationQuit() { FlushSession(); }
    // Logs every open event, then flushes every provider.
    void FlushSession() override;

    static std::string GetGameSessionID();
    static std::string GetEngineSessionID();
    static std::optional<std::string> GetSecretHash();
    bool IsEventWhitelisted(const std::string& /*eventName*/) const { return true; }

private:
    template <class Call>
    void ForEachProvider(Call call);
    // Draws the event's join id; false (after logging) when it has no join key.
    static bool Renew(OpenSchema& schema);
    bool DebugModeOn() const;
    void TrySendPlayerInstallEvent();

    Providers m_providersList;
    std::map<std::type_index, std::shared_ptr<OpenSchema>> m_openSchemas;
    std::map<int, std::shared_ptr<OpenSchema>> m_openKeySchemas;
    int m_openSchemaKeyIndex = 0;
    SwitchesSource m_switches;
};

}  // namespace QvAnalytics::Analytics
