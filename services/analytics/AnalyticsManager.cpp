/*
 * Routes analytics events to the registered providers. Finished events go straight to LogEvent,
 * while open ones wait in one of two maps, by class or by integer key, until a close call or a
 * flush takes them out and logs them. Initialize has to run first: it sets up the session, the
 * switches and the providers, in that order, and then logs the install event. Pausing the
 * application ends the session and flushes; resuming starts it again.
 */
#include "services/analytics/AnalyticsManager.h"

#include <utility>

#include "core/facade/Umbrella.h"
#include "engine/log/Log.h"
#include "services/analytics/AnalyticsSession.h"
#include "services/analytics/DebugProvider.h"
#include "services/analytics/FirehoseProvider.h"
#include "services/analytics/SystemSchemas.h"

namespace QvAnalytics::Analytics {

using QvCore::Services::OpenSchemaType;

// Passes no config, so the session starts without a secret hash.
std::shared_ptr<AnalyticsManager> AnalyticsManager::Create() {
    auto manager = std::make_shared<AnalyticsManager>();
    manager->Initialize({}, nullptr);
    return manager;
}

AnalyticsManager::Providers AnalyticsManager::DefaultProviders(const FirehoseSwitches& switches) {
    Providers providers;
    if (switches.enabled) {
        providers.push_back(std::make_shared<FirehoseProvider>());
        providers.push_back(std::make_shared<DebugProvider>());
    }
    return providers;
}

void AnalyticsManager::Initialize(const std::string& /*userId*/, const ::PrototypeConfig* config,
                                  ProviderFactory providers, SwitchesSource switches) {
    // A null config stores no hash at all, which differs from an empty one.
    AnalyticsSession::SetSecretHash(config ? std::optional<std::string>(config->secretHash)
                                           : std::nullopt);
    AnalyticsSession::TryGenerateNewSessionID(false);
    m_switches = switches ? std::move(switches) : SwitchesSource(&CurrentFirehoseSwitches);
    // A given factory wins over the switches, even when it returns an empty list.
    Providers chosen = providers ? providers() : DefaultProviders(m_switches());
    for (std::shared_ptr<BaseProvider>& provider : chosen) {
        RegisterProvider(std::move(provider));
    }
    // Comes last because an event logged before registration would reach no provider.
    TrySendPlayerInstallEvent();
}

// A null provider is ignored. The same provider registered twice receives each event twice.
void AnalyticsManager::RegisterProvider(std::shared_ptr<BaseProvider> provider) {
    if (provider) {
        m_providersList.push_back(std::move(provider));
    }
}

template <class Call>
void AnalyticsManager::ForEachProvider(Call call) {
    // Walks the live list, so a provider must not register another one from inside its call:
    // growing the vector would invalidate this loop.
    for (const std::shared_ptr<BaseProvider>& provider : m_providersList) {
        try {
            call(*provider);
        } catch (...) {
            // Dropped: one failing provider must not keep the event from the others.
        }
    }
}

void AnalyticsManager::LogEvent(const std::shared_ptr<BaseSchema>& schema) {
    if (!schema) {
        engine::Log::Error("AnalyticsManager: LogEvent needs an event");
        return;
    }
    ForEachProvider([&schema](BaseProvider& provider) { provider.LogEvent(*schema); });
}

void AnalyticsManager::AddInstantEvent(std::shared_ptr<ClosedSchema> schema) {
    LogEvent(schema);
}

// Catches a missing join key and nothing else; other exceptions reach the caller.
bool AnalyticsManager::Renew(OpenSchema& schema) {
    try {
        schema.SetAsNewInstance();
        return true;
    } catch (const MissingJoinKey& error) {
        engine::Log::Error(std::string("AnalyticsManager: ") + error.what());
        return false;
    }
}

void AnalyticsManager::AddOpenEvent(std::shared_ptr<OpenSchema> schema) {
    if (!schema || !Renew(*schema)) {
        return;
    }
    // The map key is the object's run-time class, not OpenSchema. If an event of that class is
    // already open, it stays and the new one is dropped.
    m_openSchemas.try_emplace(std::type_index(typeid(*schema)), std::move(schema));
}

int AnalyticsManager::AddOpenEventWithKey(std::shared_ptr<OpenSchema> schema) {
    if (!schema || !Renew(*schema)) {
        return -1;
    }
    // Keys can be taken already, because GetOpenOrJoinEventWithKey files events under numbers
    // chosen by the caller. With the counter at 3 and key 3 in use, the event gets key 4 and the
    // counter moves to 5.
    while (m_openKeySchemas.contains(m_openSchemaKeyIndex)) {
        ++m_openSchemaKeyIndex;
    }
    const int key = m_openSchemaKeyIndex++;
    m_openKeySchemas.emplace(key, std::move(schema));
    return key;
}

// False until Initialize has set the source. The switches are read again on each call, so a
// changed setting applies to the next debug event.
bool AnalyticsManager::DebugModeOn() const {
    return m_switches && m_switches().debugMode;
}

void AnalyticsManager::AddOpenDebugEvent(std::shared_ptr<OpenSchema> schema) {
    if (DebugModeOn()) {
        AddOpenEvent(std::move(schema));
    }
}

int AnalyticsManager::AddOpenDebugEventWithKey(std::shared_ptr<OpenSchema> schema) {
    return DebugModeOn() ? AddOpenEventWithKey(std::move(schema)) : -1;
}

std::shared_ptr<OpenSchema> AnalyticsManager::GetOpenOrJoinEvent(const OpenSchemaType& type) {
    // Indexing creates an empty slot when the class has none, and the reference lets the new event
    // be stored in place.
    std::shared_ptr<OpenSchema>& slot = m_openSchemas[type.type];
    if (!slot || !type.matches(*slot)) {
        slot = type.create();
    }
    return slot;
}

std::shared_ptr<OpenSchema> AnalyticsManager::GetOpenOrJoinEventWithKey(const OpenSchemaType& type,
                                                                        int key) {
    std::shared_ptr<OpenSchema>& slot = m_openKeySchemas[key];
    // An event of another class under this key is replaced without being logged.
    if (!slot || !type.matches(*slot)) {
        slot = type.create();
    }
    return slot;
}

void AnalyticsManager::CloseOpenEvent(const OpenSchemaType& type) {
    const auto found = m_openSchemas.find(type.type);
    if (found == m_openSchemas.end() || !type.matches(*found->second)) {
        return;
    }
    // The copy keeps the event alive after its map entry is erased. Erasing first means the event
    // is no longer open while providers handle it.
    const std::shared_ptr<OpenSchema> schema = found->second;
    m_openSchemas.erase(found);
    LogEvent(schema);
}

void AnalyticsManager::CloseOpenEventWithKey(const OpenSchemaType& type, int key) {
    const auto found = m_openKeySchemas.find(key);
    if (found == m_openKeySchemas.end() || !type.matches(*found->second)) {
        return;
    }
    const std::shared_ptr<OpenSchema> schema = found->second;
    m_openKeySchemas.erase(found);
    LogEvent(schema);
}

void AnalyticsManager::CloseAnyOpenEvents() {
    // Both maps are emptied before the first event is logged, so an event opened by a provider
    // meanwhile lands in a fresh map and does not disturb these loops.
    const auto byClass = std::exchange(m_openSchemas, {});
    const auto byKey = std::exchange(m_openKeySchemas, {});
    for (const auto& [type, schema] : byClass) {
        LogEvent(schema);
    }
    for (const auto& [key, schema] : byKey) {
        LogEvent(schema);
    }
}

void AnalyticsManager::IncreaseRewardAdOfferedCount() {
    // The unchecked cast relies on GetOpenOrJoinEvent replacing a slot of the wrong class. The
    // event stays open, so repeated offers add up in it: a count of 2 becomes 3.
    const auto offered = std::static_pointer_cast<RewardAdOfferedSchema>(
        GetOpenOrJoinEvent(OpenSchemaType::Of<RewardAdOfferedSchema>()));
    offered->SetOfferedCount(offered->OfferedCount() + 1);
}

void AnalyticsManager::AppSuspendHasBegun(bool suspend) {
    ForEachProvider([suspend](BaseProvider& provider) { provider.AppSuspendHasBegun(suspend); });
}

void AnalyticsManager::DoOnApplicationPause(bool pause) {
    if (pause) {
        // The end is marked before the ENDED event is built, and the flush comes last so that this
        // event is already with the providers.
        AnalyticsSession::MarkSessionEnd();
        LogEvent(std::make_shared<SessionSchema>(SessionSchema::State::ENDED));
        FlushSession();
    } else {
        AnalyticsSession::TryGenerateNewSessionID(true);
        LogEvent(std::make_shared<SessionSchema>(SessionSchema::State::STARTED));
    }
}

void AnalyticsManager::FlushSession() {
    // Closing first lets the open events reach the providers before they flush.
    CloseAnyOpenEvents();
    ForEachProvider([](BaseProvider& provider) { provider.FlushSession(); });
}

std::string AnalyticsManager::GetGameSessionID() {
    return AnalyticsSession::GameSessionID();
}
std::string AnalyticsManager::GetEngineSessionID() {
    return AnalyticsSession::EngineSessionID();
}
std::optional<std::string> AnalyticsManager::GetSecretHash() {
    return AnalyticsSession::SecretHash();
}

void AnalyticsManager::TrySendPlayerInstallEvent() {
    QvCore::Facade::CoreAccess& core = QvCore::Umbrella::Core();
    if (core.GetBool(SENT_INSTALL_EVENT_KEY)) {
        return;
    }
    LogEvent(std::make_shared<PlayerInstallSchema>());
    // Set after logging, so a crash in between repeats the event instead of losing it. A
    // provider's exception does not prevent this, since ForEachProvider swallows it.
    core.SetBool(SENT_INSTALL_EVENT_KEY, true);
}

}  // namespace QvAnalytics::Analytics
