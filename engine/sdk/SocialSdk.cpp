/*
 * Counts initialisations and app activations in one static state. An activation counts only once
 * Init has run; one made earlier is dropped, not queued.
 */
#include "engine/sdk/SocialSdk.h"

namespace engine {
namespace {

struct SocialSdkState {
    SocialSdk::Record record;
    bool initialised = false;
};

SocialSdkState& SocialState() {
    static SocialSdkState state;
    return state;
}

}  // namespace

void SocialSdk::Init(const std::function<void()>& onInitComplete) {
    ++SocialState().record.initCalls;
    // Set before the callback runs, so an ActivateApp call made inside it is counted.
    SocialState().initialised = true;
    if (onInitComplete) {
        onInitComplete();
    }
}

bool SocialSdk::IsInitialized() {
    return SocialState().initialised;
}

void SocialSdk::ActivateApp() {
    if (SocialState().initialised) {
        ++SocialState().record.appActivations;
    }
}

const SocialSdk::Record& SocialSdk::Recorded() {
    return SocialState().record;
}

void SocialSdk::Clear() {
    SocialState() = {};
}

}  // namespace engine
