#pragma once

#include <cstddef>
#include <string_view>

#include "engine/codec/JsonNumberRule.h"
#include "engine/codec/JsonTree.h"
#include "engine/codec/Result.h"

namespace engine {

struct JsonParseOptions {
    JsonNumberRule numberRule = ServerJsonNumberRule;
    // Deeper nesting fails the parse, so that code walking a tree by recursion stays safe.
    std::size_t maxDepth = 512;
};

// One strict JSON value (RFC 8259) filling the whole text, numbers stored by the options' rule.
// Never throws: a syntax error gives the byte offset, line and column; a number the rule refuses
// gives its JSON pointer (e.g. "/items/3/count"). A repeated key keeps its first place and the
// last value.
Result<JsonTree> ParseJson(std::string_view text, const JsonParseOptions& options = {});

}  // namespace engine
