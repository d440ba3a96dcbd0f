#pragma once

#include <httplib.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/gameserver/GameServer.h"

namespace gameserver {

// One request on its way through the server (a handler thread's own).
struct GameServer::Exchange {
    explicit Exchange(const httplib::Request& incoming) : request(incoming) {
        received.method = incoming.method;
        received.path = incoming.path;
        received.body = incoming.body;
        std::string segment;
        for (const char c : incoming.path.substr(incoming.path.empty() ? 0 : 1)) {
            if (c == '/') {
                segments.push_back(segment);
                segment.clear();
            } else {
                segment += c;
            }
        }
        segments.push_back(segment);
    }

    const httplib::Request& request;
    // The path's parts: "/users/p1" gives "users", "p1".
    std::vector<std::string> segments;
    ReceivedRequest received;
    // The signed text of the payload's "request_data", its "args" and its "uri".
    std::string requestData;
    Json args = Json::object();
    std::string signedUrl;
    // The player whose signature the request carries.
    std::optional<PlayerRow> player;
};

}  // namespace gameserver
