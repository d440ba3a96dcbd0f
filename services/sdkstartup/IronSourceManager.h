#pragma once

#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

// Starts the ad-mediation SDK at its first frame with the application key and passes the
// application's pause state on to it; every SDK event is only logged. The key is never logged.
// Makes its object persistent. Main thread.
class IronSourceManager final : public engine::Behaviour {
    ENGINE_COMPONENT(IronSourceManager, "IronSourceManager")
public:
    // The setting that holds the application key when the scene leaves m_apiKey empty.
    static constexpr const char* APP_KEY_SETTING = "CRATELOFT_AD_MEDIATION_APP_KEY";

    IronSourceManager() = default;
    // The copy has subscribed to nothing.
    IronSourceManager(const IronSourceManager& other)
        : engine::Behaviour(other), m_apiKey(other.m_apiKey) {}

    static void Reflect(engine::TypeBuilder<IronSourceManager>& t) {
        t.Field("m_apiKey", &IronSourceManager::m_apiKey);
    }

    std::string m_apiKey;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationPause(bool pause) override;

private:
    std::vector<int> m_subscriptions;
};
