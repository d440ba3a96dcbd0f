/*
 * Ties the keys of the level documents to the members they fill, on top of the mappings of the
 * base document.
 */
#include "game/levels/GameRequests.h"

namespace GameRequests {

void Level::AddMappings(QvServer::Requests::MappingBuilder<Level>& m) {
    // Both id keys write to the same list, so code reading stageIDs need not know which one a
    // document used.
    m.Base<QvServer::Requests::ServerObjectDocument>()
        .Map("category_id", &Level::category)
        .Map("level_type", &Level::levelType)
        .Map("client_id", &Level::clientID)
        .Map("minigame_ids", &Level::stageIDs)
        .Map("stage_ids", &Level::stageIDs);
}

void LevelOrder::AddMappings(QvServer::Requests::MappingBuilder<LevelOrder>& m) {
    m.Base<QvServer::Requests::ServerObjectDocument>().Map("ordered_level_ids",
                                                           &LevelOrder::orderedLevelIDs);
}

}  // namespace GameRequests
