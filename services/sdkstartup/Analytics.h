#pragma once

#include "engine/object/Behaviour.h"
#include "engine/sdk/AppServicesSdk.h"

namespace QvGameplay {

// Starts the app-services and social SDKs: when created it caps the frame rate at 60; at its
// first frame it starts the app-services dependency check and initialises the social SDK, which
// records an app activation once ready and again at every resume. A failed check is only logged.
// Main thread.
class Analytics final : public engine::Behaviour {
    ENGINE_COMPONENT(Analytics, "QvGameplay.Analytics")
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    Analytics() = default;
    Analytics(const Analytics&) = default;

    // The social SDK is ready: record an app activation.
    static void FBInitCallback();
    // The dependency check's continuation.
    static void OnDependenciesChecked(engine::DependencyStatus status);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool pause) override;
};

}  // namespace QvGameplay
