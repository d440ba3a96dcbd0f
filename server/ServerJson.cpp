/*
 * Converts between JSON trees and the text exchanged with the server.
 */
#include "server/ServerJson.h"

#include "engine/codec/JsonParse.h"

namespace QvServer::Server {

std::string WriteServerJson(const engine::JsonTree& tree) {
    // The replace handler keeps dump from throwing on invalid UTF-8.
    return tree.dump(-1, ' ', true, engine::JsonTree::error_handler_t::replace);
}

engine::Result<engine::JsonTree> ReadServerJson(std::string_view text) {
    return engine::ParseJson(text);
}

}  // namespace QvServer::Server
