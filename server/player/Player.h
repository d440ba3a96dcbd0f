#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/objects/ServerObjectDocument.h"

namespace QvServer::Requests {

// The install's player record on the game server (object type "player").
class Player : public ServerObject<Player, ServerObjectDocument> {
public:
    // Where the install came from, as the attribution partner reported it.
    class Acquisition : public ServerObject<Acquisition> {
    public:
        static void AddMappings(MappingBuilder<Acquisition>& m);

        std::string status;
        std::string source;
        std::string sourceHash;
        std::string campaign;
        std::string campaignHash;
    };

    static constexpr const char* VORLANE_PLAYER = "vorlane_player";
    static constexpr const char* REGULAR_PLAYER = "regular_player";
    static constexpr const char* GUEST_PLAYER = "guest_player";
    static constexpr const char* GHOST_PLAYER = "ghost_player";

    static void AddMappings(MappingBuilder<Player>& m);

    std::string country;
    std::string pushNotificationToken;
    std::string status;
    std::int64_t lastActive = 0;
    std::string playerType;
    std::vector<std::shared_ptr<Acquisition>> acquisition;
    bool recordAnalytics = false;
    // The hashed advertising id.
    std::string advertisingID;
    std::string vendorID;
    bool pristinePlayer = false;
    std::string facebookBusinessToken;
    std::string adjustID;
};

}  // namespace QvServer::Requests
