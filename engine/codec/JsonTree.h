#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The platform's generic JSON tree: objects keep their keys in the order they were read or set.
// Parse text with ParseJson (JsonParse.h); read values with the helpers of JsonRead.h.
using JsonTree = nlohmann::ordered_json;

// One-line JSON with no spaces. Invalid UTF-8 in strings is written as U+FFFD, NaN and
// infinities as null; never throws.
std::string WriteJsonCompact(const JsonTree& tree);

// The same, with line breaks and `indent` spaces per nesting level.
std::string WriteJsonPretty(const JsonTree& tree, int indent = 2);

}  // namespace engine
