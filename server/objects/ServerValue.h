#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/codec/JsonTree.h"

// The value kinds of decoded server JSON and the conversions a field of another kind accepts.
namespace QvServer::Requests {

enum class ServerValueKind { Null, Table, List, Text, Int32, Int64, Float, Bool, Other };

// Integers that fit 32 bits are Int32, other integers Int64; numbers with "." or "e" are Float.
ServerValueKind KindOf(const engine::JsonTree& value);
// 32-bit and 64-bit integers and floats.
bool IsNumber(ServerValueKind kind);

// The value as the field's type: itself when the kinds match, else the converted value (floats to
// integers round halves to even, integers widen, numbers become decimal text, decimal text becomes
// a number); nothing when no conversion applies or the number does not fit.
std::optional<std::int32_t> ToInt32(const engine::JsonTree& value);
std::optional<std::int64_t> ToInt64(const engine::JsonTree& value);
std::optional<float> ToFloat(const engine::JsonTree& value);
std::optional<std::string> ToText(const engine::JsonTree& value);
std::optional<bool> ToBool(const engine::JsonTree& value);

}  // namespace QvServer::Requests
