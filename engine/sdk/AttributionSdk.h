#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The install-attribution SDK's stand-in: it records what it is told, in order, and answers at
// once; nothing leaves the machine. Main thread only.
class AttributionSdk {
public:
    // The answer to one of the SDK's own requests ("launch" when it has started).
    struct RequestResponse {
        int statusCode = 200;
        std::string requestType = "launch";
    };
    using ResponseListener = std::function<void(const RequestResponse&)>;

    struct SentEvent {
        std::string name;
        std::map<std::string, std::string> values;
    };

    // What the SDK was told so far.
    struct Record {
        bool initialised = false;
        std::string developerKey;
        std::string appID;
        // The scene object that receives the conversion callbacks by name.
        std::string listenerObject;
        int startCalls = 0;
        // The last stop request, when there was one.
        std::optional<bool> stopped;
        std::vector<std::string> customerUserIDs;
        std::vector<SentEvent> events;
        std::vector<std::string> logLines;
        std::vector<std::string> parsedConversionTexts;
    };

    static void InitSDK(const std::string& developerKey, const std::string& appID,
                        const std::string& listenerObject);
    // Reports the start to every response listener at once, unless the report is held.
    static void StartSDK();
    static void StopSDK(bool stop);
    static void SetCustomerUserID(const std::string& id);
    static void SendEvent(const std::string& name, std::map<std::string, std::string> values);
    // The SDK's own log line.
    static void Log(const std::string& method, const std::string& text);
    // The SDK reads a conversion or app-open text of its callbacks.
    static void ParseConversionData(const std::string& text);

    // Listeners of the SDK's request responses, called in subscription order; 0 names none.
    static int SubscribeRequestResponse(ResponseListener listener);
    static void UnsubscribeRequestResponse(int subscription);

    static const Record& Recorded();
    // While held, a start is recorded but not reported until ReportHeldStart.
    static void HoldStartReport(bool hold);
    static void ReportHeldStart();
    // Forgets the record, the listeners and the hold.
    static void Clear();
};

}  // namespace engine
