/*
 * Connects the ad-mediation SDK to the component's life cycle. Awake settles the application key
 * before Start passes it to the SDK, while OnEnable and OnDisable add and remove the logging
 * subscriptions as a pair.
 */
#include "services/sdkstartup/IronSourceManager.h"

#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/sdk/AdMediationSdk.h"

namespace {

void LogAdMediationEvent(engine::AdMediationEvent event, const std::string& data) {
    std::string line = "ad mediation: " + std::string(engine::AdMediationEventName(event));
    if (!data.empty()) {
        line += ": " + data;
    }
    engine::Log::Info(line);
}

}  // namespace

void IronSourceManager::Awake() {
    // A key set in the scene wins over the environment variable.
    if (!m_apiKey.empty()) {
        return;
    }
    // getenv returns null for an unset variable, which must not be assigned to a string; the key
    // then stays empty.
    if (const char* key = std::getenv(APP_KEY_SETTING)) {
        m_apiKey = key;
    }
}

void IronSourceManager::OnEnable() {
    for (int i = 0; i < engine::kAdMediationEventCount; ++i) {
        const auto event = static_cast<engine::AdMediationEvent>(i);
        // The event is captured by value because the handler outlives this loop pass.
        m_subscriptions.push_back(engine::AdMediationSdk::Subscribe(
            event, [event](const std::string& data) { LogAdMediationEvent(event, data); }));
    }
}

void IronSourceManager::OnDisable() {
    for (int subscription : m_subscriptions) {
        engine::AdMediationSdk::Unsubscribe(subscription);
    }
    // Forgets the old ids, so the next disable removes only subscriptions made since.
    m_subscriptions.clear();
}

void IronSourceManager::Start() {
    engine::DontDestroyOnLoad(GetGameObject());
    engine::Log::Info(m_apiKey.empty() ? "ad mediation: starting without an application key"
                                       : "ad mediation: starting");
    engine::AdMediationSdk::Init(m_apiKey);
}

void IronSourceManager::OnApplicationPause(bool pause) {
    engine::Log::Info(pause ? "ad mediation: application paused"
                            : "ad mediation: application resumed");
    engine::AdMediationSdk::OnApplicationPause(pause);
}
