#pragma once

#include <functional>
#include <string_view>

#include "engine/codec/JsonTree.h"
#include "engine/codec/Result.h"

namespace engine {

// How a JSON reader turns the text of a number (as written, e.g. "-12" or "1.5e3") into the value
// it stores in the tree, or an error text that fails the parse.
using JsonNumberRule = std::function<Result<JsonTree>(std::string_view numberText)>;

// The game server's rule. Without '.', 'e' or 'E': an integer, a 32-bit one when it fits, else a
// 64-bit one (both stored as signed integers; TryGetInt32 tells them apart); past 64 bits it
// fails. With any of them: a 32-bit float, stored as the double of that float (0.1 is kept as
// 0.100000001490116...); past the float range it fails, below it becomes zero.
Result<JsonTree> ServerJsonNumberRule(std::string_view numberText);

}  // namespace engine
