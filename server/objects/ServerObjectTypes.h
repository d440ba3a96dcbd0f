#pragma once

#include <functional>

namespace QvServer::Requests {

// The server's document types, registered at server start after the scene's own (the first
// registration of a type string wins). Subsystems above the server (settings, shop, promotion)
// add their registrations once at program start, in the order the game lists its types; the
// server's own types follow them. Main thread only.
class ServerObjectTypes {
public:
    using Registration = std::function<void()>;

    static void Add(Registration registration);
    // Every added registration in order, then the server's own types.
    static void RegisterAll();
};

}  // namespace QvServer::Requests
