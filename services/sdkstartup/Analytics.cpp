/*
 * Starts two SDKs from one scene object: Awake sets the frame rate, and Start hands each SDK a
 * static callback that finishes its set-up later.
 */
#include "services/sdkstartup/Analytics.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/time/Time.h"

namespace QvGameplay {

void Analytics::FBInitCallback() {
    if (engine::SocialSdk::IsInitialized()) {
        engine::SocialSdk::ActivateApp();
    }
}

void Analytics::OnDependenciesChecked(engine::DependencyStatus status) {
    if (status != engine::DependencyStatus::Available) {
        engine::Log::Error("app services: could not resolve all dependencies: " +
                           std::string(engine::DependencyStatusName(status)));
        return;
    }
    engine::AppServicesSdk::DefaultInstance();
}

void Analytics::Awake() {
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
}

void Analytics::Start() {
    engine::AppServicesSdk::CheckAndFixDependenciesAsync(&Analytics::OnDependenciesChecked);
    engine::SocialSdk::Init(&Analytics::FBInitCallback);
}

void Analytics::OnApplicationPause(bool pause) {
    // Only a resume counts. The callback checks for readiness itself, so a resume before the
    // social SDK is initialised records nothing.
    if (!pause) {
        FBInitCallback();
    }
}

}  // namespace QvGameplay
