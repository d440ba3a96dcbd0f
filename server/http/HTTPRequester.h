#pragma once

#include <memory>
#include <string>

#include "core/events/Event.h"
#include "server/ServerData.h"

namespace QvServer::HTTP {

// Posts to a full address and parses the answer into a plain record of the kind given with the
// request. Each request keeps its own record kind, so answers never mix. Nothing in the game
// calls it. Main thread only.
class HTTPRequester {
public:
    static constexpr bool SHOW_DEBUG_LOG = false;

    using ResponseEvent = QvCore::Events::Event<std::shared_ptr<ServerData>>;
    using ErrorEvent = QvCore::Events::Event<const std::string&>;

    // A 2xx answer whose body parsed into the request's record kind.
    static ResponseEvent& HTTPResponseReceived();
    // A transport error (its text), an answer outside 2xx, or a body that does not parse.
    static ErrorEvent& HTTPErrorReceived();

    static void GetData(const std::string& url, std::shared_ptr<const ServerData> dataType);
    static void HTTPRequest(const std::string& url, std::shared_ptr<const ServerData> dataType);
    // "POST" to the address with "Content-Type" "application/json" and no body, through the
    // engine's net system; the answer arrives as one of the two events.
    static void PostRequest(const std::string& url, std::shared_ptr<const ServerData> dataType);
    static std::shared_ptr<ServerData> ParseData(const std::string& json, const ServerData& type);

    static void SendHTTPResponseReceivedEvent(const std::shared_ptr<ServerData>& data);
    static void SendHTTPErrorReceivedEvent(const std::string& text);
};

}  // namespace QvServer::HTTP
