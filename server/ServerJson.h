#pragma once

#include <string>
#include <string_view>

#include "engine/codec/JsonTree.h"
#include "engine/codec/Result.h"

namespace QvServer::Server {

// The server's JSON text: compact, every non-ASCII character written as \uXXXX (surrogate
// pairs beyond the basic plane), so the text signed is byte for byte the text sent and no two
// distinct trees give one text. Invalid UTF-8 becomes U+FFFD. Any thread.
std::string WriteServerJson(const engine::JsonTree& tree);

// A strict read of a reply text by the server's number rule: malformed text, trailing bytes
// included, fails with an error and never gives a partial value. Any thread.
engine::Result<engine::JsonTree> ReadServerJson(std::string_view text);

}  // namespace QvServer::Server
