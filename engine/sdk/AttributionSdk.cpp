/*
 * Records the calls made to an attribution SDK and tells listeners when it starts. StartSDK
 * reports at once through ReportStart or, while the hold is set, leaves a flag that
 * ReportHeldStart later turns into the report. Record, listeners and flags share one static state,
 * so a reference from Recorded() shows later calls too.
 */
#include "engine/sdk/AttributionSdk.h"

#include <utility>

namespace engine {
namespace {

struct AttributionSdkState {
    AttributionSdk::Record record;
    std::vector<std::pair<int, AttributionSdk::ResponseListener>> listeners;
    int nextSubscription = 1;
    bool holdStart = false;
    bool startHeld = false;
};

AttributionSdkState& SdkState() {
    static AttributionSdkState state;
    return state;
}

// Each listener gets the default response: status 200 and type "launch". One that an earlier
// listener unsubscribes during the loop is still called this time.
void ReportStart() {
    // A listener may unsubscribe while it runs: call over a copy.
    const auto listeners = SdkState().listeners;
    for (const auto& [subscription, listener] : listeners) {
        listener(AttributionSdk::RequestResponse{});
    }
}

}  // namespace

void AttributionSdk::InitSDK(const std::string& developerKey, const std::string& appID,
                             const std::string& listenerObject) {
    Record& record = SdkState().record;
    record.initialised = true;
    record.developerKey = developerKey;
    record.appID = appID;
    record.listenerObject = listenerObject;
}

void AttributionSdk::StartSDK() {
    ++SdkState().record.startCalls;
    if (SdkState().holdStart) {
        // A flag, not a count: two starts while held give startCalls 2 but a single report.
        SdkState().startHeld = true;
        return;
    }
    ReportStart();
}

void AttributionSdk::StopSDK(bool stop) {
    SdkState().record.stopped = stop;
}

void AttributionSdk::SetCustomerUserID(const std::string& id) {
    SdkState().record.customerUserIDs.push_back(id);
}

void AttributionSdk::SendEvent(const std::string& name, std::map<std::string, std::string> values) {
    SdkState().record.events.push_back({name, std::move(values)});
}

void AttributionSdk::Log(const std::string& method, const std::string& text) {
    SdkState().record.logLines.push_back(method + ": " + text);
}

void AttributionSdk::ParseConversionData(const std::string& text) {
    SdkState().record.parsedConversionTexts.push_back(text);
}

int AttributionSdk::SubscribeRequestResponse(ResponseListener listener) {
    const int subscription = SdkState().nextSubscription++;
    SdkState().listeners.emplace_back(subscription, std::move(listener));
    return subscription;
}

void AttributionSdk::UnsubscribeRequestResponse(int subscription) {
    std::erase_if(SdkState().listeners,
                  [subscription](const auto& entry) { return entry.first == subscription; });
}

const AttributionSdk::Record& AttributionSdk::Recorded() {
    return SdkState().record;
}

// Lifting the hold does not send a report that is already waiting; ReportHeldStart does that.
void AttributionSdk::HoldStartReport(bool hold) {
    SdkState().holdStart = hold;
}

void AttributionSdk::ReportHeldStart() {
    // The flag is cleared before the listeners run, so a second call reports nothing, and a held
    // start made by a listener is kept for the next call.
    if (std::exchange(SdkState().startHeld, false)) {
        ReportStart();
    }
}

void AttributionSdk::Clear() {
    // Subscription numbers stay unique: a listener that goes later removes only its own.
    const int nextSubscription = SdkState().nextSubscription;
    SdkState() = {};
    SdkState().nextSubscription = nextSubscription;
}

}  // namespace engine
