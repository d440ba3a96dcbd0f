#pragma once

#include <optional>
#include <string>

#include "core/events/Event.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/device/NativeMessages.h"
#include "engine/sdk/AttributionSdk.h"

namespace QvAttribution::Attribution {

// Receives the attribution SDK's callbacks, addressed by name to its persistent object
// "AppsFlyerConversionDataListener", and re-raises them as static events (each raise does
// nothing without listeners). While it lives it hears the SDK's request responses and raises
// OnAppsFlyerStartedEvent for each. Main thread only.
class AppsFlyerConversionDataListener final : public QvCore::Utils::BaseBehaviour,
                                              public engine::MessageReceiver {
    ENGINE_COMPONENT(AppsFlyerConversionDataListener,
                     "QvAttribution.Attribution.AppsFlyerConversionDataListener")
public:
    static constexpr const char* OBJECT_NAME = "AppsFlyerConversionDataListener";

    using StartedEvent = QvCore::Events::Event<const engine::AttributionSdk::RequestResponse&>;
    using TextEvent = QvCore::Events::Event<const std::string&>;

    static StartedEvent& OnAppsFlyerStartedEvent();
    static TextEvent& OnConversionDataSuccessEvent();
    static TextEvent& OnConversionDataFailEvent();
    static TextEvent& OnAppOpenAttributionSuccessEvent();
    static TextEvent& OnAppOpenAttributionFailEvent();

    // The listener that claimed the single slot, or nullptr.
    static AppsFlyerConversionDataListener* Instance() { return s_instance; }
    // A new persistent object with a listener.
    static AppsFlyerConversionDataListener* Create();

    AppsFlyerConversionDataListener() = default;
    AppsFlyerConversionDataListener(const AppsFlyerConversionDataListener& other)
        : QvCore::Utils::BaseBehaviour(other) {}

    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);
    void AppsFlyerStarted(const engine::AttributionSdk::RequestResponse& response);

    bool ReceiveNativeMessage(const std::string& method,
                              const std::optional<std::string>& argument) override;

protected:
    // Claims the slot, allows the SDK's callbacks to this object's name and listens to the SDK.
    void Awake() override;
    void OnDestroy() override;

private:
    static inline AppsFlyerConversionDataListener* s_instance = nullptr;
    int m_sdkSubscription = 0;
};

}  // namespace QvAttribution::Attribution
