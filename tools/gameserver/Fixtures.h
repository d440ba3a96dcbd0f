#pragma once

#include <cstdint>

#include "tools/gameserver/Protocol.h"

// The documents the local game server serves on its listing endpoints, as reply resources
// ("hits", "order", "helper_objects"). Their addresses are data for the client, never fetched.
namespace gameserver {

// "crateloft/levels": three levels naming the game's level scenes, in play order by the
// "level_order" helper: "level_01" (stage ids Level01 and Level02), "level_02" (minigame ids
// Level03, level type "End_Stage") and "level_03" (stage ids Level04 to Level06).
Json LevelsResources(std::int64_t updatedOn);

// "xpromo/query": one "xpromo_struct" hit with an ordered ("ml") and a weighted ("boost")
// campaign, and their "xpromo_creative" helper with one video stage timed skip 5, close 3.
Json XPromoResources(std::int64_t updatedOn);

// Economy documents by id: a "product" with costs, side effects, extra data and descriptions, a
// "purchase_rule", a "bank" and a "base_inventory" of the player.
Json ShopDocuments(std::int64_t updatedOn, const std::string& playerId);

}  // namespace gameserver
