#pragma once

#include <memory>

#include "core/events/Event.h"
#include "engine/codec/JsonTree.h"

namespace QvServer::Requests {
class Player;
}

namespace QvServer::Events {

// The player record and the extra data of server replies. Subscribing is safe from any thread;
// events are raised on the main thread, and raising one without listeners does nothing.
class ServerEvents {
public:
    using PlayerEvent = QvCore::Events::Event<std::shared_ptr<Requests::Player>>;
    using ExtraDataEvent = QvCore::Events::Event<const engine::JsonTree&>;

    // A player record was created by the server.
    static PlayerEvent& NewPlayer();
    // A player record was fetched.
    static PlayerEvent& GotPlayer();
    // A parsed reply had "extra_data" (answers from the cache raise nothing).
    static ExtraDataEvent& ExtraData();

    static void SendNewPlayerEvent(const std::shared_ptr<Requests::Player>& player);
    static void SendGotPlayerEvent(const std::shared_ptr<Requests::Player>& player);
    static void SendExtraDataEvent(const engine::JsonTree& dataToSend);
};

}  // namespace QvServer::Events
