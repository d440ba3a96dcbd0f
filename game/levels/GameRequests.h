#pragma once

#include <string>
#include <vector>

#include "server/objects/ServerObjectDocument.h"

// The game's level documents on the game server.
namespace GameRequests {

// One level ("crateloft_level"): its scene or scene chunks by name. "minigame_ids" and
// "stage_ids" both fill the stage ids.
class Level
    : public QvServer::Requests::ServerObject<Level, QvServer::Requests::ServerObjectDocument> {
public:
    static constexpr const char* OBJECT_TYPE = "crateloft_level";

    static void AddMappings(QvServer::Requests::MappingBuilder<Level>& m);

    std::string category;
    std::string levelType;
    std::string clientID;
    std::vector<std::string> stageIDs;
};

// The play order of the levels ("level_order"): the level documents' object ids.
class LevelOrder
    : public QvServer::Requests::ServerObject<LevelOrder,
                                              QvServer::Requests::ServerObjectDocument> {
public:
    static constexpr const char* OBJECT_TYPE = "level_order";

    static void AddMappings(QvServer::Requests::MappingBuilder<LevelOrder>& m);

    std::vector<std::string> orderedLevelIDs;
};

}  // namespace GameRequests
