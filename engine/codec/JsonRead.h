#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/codec/JsonTree.h"

namespace engine {

// Typed reads of tree values. Each gives nothing when the value is missing, of another JSON
// type, or would not survive the conversion: no silent truncation or rounding of integers, and
// no integer read from a float.

// The member of an object, or null when `object` is no object or has no such key.
const JsonTree* FindMember(const JsonTree& object, std::string_view key);

std::optional<std::int32_t> TryGetInt32(const JsonTree& value);
std::optional<std::int64_t> TryGetInt64(const JsonTree& value);
// Floats in the float range; integers that a float holds exactly.
std::optional<float> TryGetFloat(const JsonTree& value);
// Any float; integers that a double holds exactly.
std::optional<double> TryGetDouble(const JsonTree& value);
std::optional<bool> TryGetBool(const JsonTree& value);
// A view into the tree: valid while the value lives unchanged.
std::optional<std::string_view> TryGetString(const JsonTree& value);

// The same reads of a member of an object.
std::optional<std::int32_t> TryGetInt32(const JsonTree& object, std::string_view key);
std::optional<std::int64_t> TryGetInt64(const JsonTree& object, std::string_view key);
std::optional<float> TryGetFloat(const JsonTree& object, std::string_view key);
std::optional<double> TryGetDouble(const JsonTree& object, std::string_view key);
std::optional<bool> TryGetBool(const JsonTree& object, std::string_view key);
std::optional<std::string_view> TryGetString(const JsonTree& object, std::string_view key);

}  // namespace engine
