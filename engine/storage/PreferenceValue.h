#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// One typed preference value.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;
// Values by key.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;
// Changes not yet committed: a value to store, or nothing to delete the key.
using PreferenceChanges = std::map<std::string, std::optional<PreferenceValue>, std::less<>>;

}  // namespace engine
