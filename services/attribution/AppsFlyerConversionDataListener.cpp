/*
 * Bridges the attribution SDK to the rest of the program. Native callbacks arrive as a method name
 * with optional text in ReceiveNativeMessage, which picks the handler that raises the matching
 * static event; request responses come through a direct SDK subscription instead. The events
 * belong to the class and not to an instance, so subscribers can attach before a listener exists
 * and stay attached after it is gone.
 */
#include "services/attribution/AppsFlyerConversionDataListener.h"

#include "engine/device/DeviceSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"

namespace QvAttribution::Attribution {
namespace {

// These names are used twice, to allow the messages in Awake and to dispatch them in
// ReceiveNativeMessage, so sharing the constants keeps the two in step.
constexpr const char* kConversionDataSuccess = "onConversionDataSuccess";
constexpr const char* kConversionDataFail = "onConversionDataFail";
constexpr const char* kAppOpenAttribution = "onAppOpenAttribution";
constexpr const char* kAppOpenAttributionFailure = "onAppOpenAttributionFailure";

}  // namespace

AppsFlyerConversionDataListener::StartedEvent&
AppsFlyerConversionDataListener::OnAppsFlyerStartedEvent() {
    // Built on the first call and shared by all callers, which makes it usable whatever the order
    // of start-up. The other event accessors work the same way.
    static StartedEvent s_event;
    return s_event;
}

AppsFlyerConversionDataListener::TextEvent&
AppsFlyerConversionDataListener::OnConversionDataSuccessEvent() {
    static TextEvent s_event;
    return s_event;
}

AppsFlyerConversionDataListener::TextEvent&
AppsFlyerConversionDataListener::OnConversionDataFailEvent() {
    static TextEvent s_event;
    return s_event;
}

AppsFlyerConversionDataListener::TextEvent&
AppsFlyerConversionDataListener::OnAppOpenAttributionSuccessEvent() {
    static TextEvent s_event;
    return s_event;
}

AppsFlyerConversionDataListener::TextEvent&
AppsFlyerConversionDataListener::OnAppOpenAttributionFailEvent() {
    static TextEvent s_event;
    return s_event;
}

AppsFlyerConversionDataListener* AppsFlyerConversionDataListener::Create() {
    // The object's name is the address for native messages, so it has to be the same OBJECT_NAME
    // that Awake allows and that is handed to the SDK.
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    engine::DontDestroyOnLoad(object);
    return object->AddComponent<AppsFlyerConversionDataListener>();
}

void AppsFlyerConversionDataListener::Awake() {
    // The first listener keeps the slot; a later one does not take it over, though it still
    // subscribes below.
    if (!s_instance) {
        s_instance = this;
    }
    // Without a current device system the allowing is skipped, and the SDK subscription is made
    // all the same.
    if (engine::DeviceSystem* device = engine::DeviceSystem::Current()) {
        for (const char* method : {kConversionDataSuccess, kConversionDataFail, kAppOpenAttribution,
                                   kAppOpenAttributionFailure}) {
            device->GetMessages().Allow(OBJECT_NAME, method);
        }
    }
    // The callback captures this, so the subscription must not outlive the component; OnDestroy
    // ends it.
    m_sdkSubscription = engine::AttributionSdk::SubscribeRequestResponse(
        [this](const engine::AttributionSdk::RequestResponse& response) {
            AppsFlyerStarted(response);
        });
}

void AppsFlyerConversionDataListener::OnDestroy() {
    engine::AttributionSdk::UnsubscribeRequestResponse(m_sdkSubscription);
    m_sdkSubscription = 0;
    // Only the owner clears the slot, so destroying another listener leaves Instance() valid.
    if (s_instance == this) {
        s_instance = nullptr;
    }
    BaseBehaviour::OnDestroy();
}

void AppsFlyerConversionDataListener::onConversionDataSuccess(const std::string& conversionData) {
    OnConversionDataSuccessEvent().Raise(conversionData);
}

void AppsFlyerConversionDataListener::onConversionDataFail(const std::string& error) {
    OnConversionDataFailEvent().Raise(error);
}

void AppsFlyerConversionDataListener::onAppOpenAttribution(const std::string& attributionData) {
    OnAppOpenAttributionSuccessEvent().Raise(attributionData);
}

void AppsFlyerConversionDataListener::onAppOpenAttributionFailure(const std::string& error) {
    OnAppOpenAttributionFailEvent().Raise(error);
}

void AppsFlyerConversionDataListener::AppsFlyerStarted(
    const engine::AttributionSdk::RequestResponse& response) {
    OnAppsFlyerStartedEvent().Raise(response);
}

bool AppsFlyerConversionDataListener::ReceiveNativeMessage(
    const std::string& method, const std::optional<std::string>& argument) {
    // A missing argument is turned into empty text, so event listeners cannot tell the two apart.
    const std::string text = argument.value_or("");
    if (method == kConversionDataSuccess) {
        onConversionDataSuccess(text);
    } else if (method == kConversionDataFail) {
        onConversionDataFail(text);
    } else if (method == kAppOpenAttribution) {
        onAppOpenAttribution(text);
    } else if (method == kAppOpenAttributionFailure) {
        onAppOpenAttributionFailure(text);
    } else {
        // False reports that the method name is not one of those handled here; no event is raised.
        return false;
    }
    return true;
}

}  // namespace QvAttribution::Attribution
