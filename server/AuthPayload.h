#pragma once

#include <string>

#include "engine/codec/JsonTree.h"

namespace QvServer::Server {

class AuthDetails;
class Request;

inline constexpr const char* kGameId = "crateloft";

// The authentication payload of one send to `uri` (the request URL without query), in this
// order: "install_id", "game_id", "game_edition_id", "game_edition_version",
// "auth_resource_variant", "utc_offset", "request_data", then "request_data_hash" (once there is
// a creation key) and "auth_player_id" (once there is a player). Sets the request data's URL,
// and at the first signed send the request's hash, which every later send repeats.
engine::JsonTree CreateAuthPayload(Request& request, const std::string& uri,
                                   const AuthDetails& auth);

// The query form: "key=value" pairs joined by "&", both escaped web-form style (space as "+");
// texts as they are, other values by their JSON text.
std::string SerializePayload(const engine::JsonTree& payload);

}  // namespace QvServer::Server
