#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace QvAnalytics::Analytics {

// One parameter value of an event; a key accepts exactly one of these types.
using AnalyticsValue = std::variant<std::string, std::int32_t, std::int64_t, float, double, bool>;

// An event as providers see it: parameter key to value.
using EventTable = std::map<std::string, AnalyticsValue>;

}  // namespace QvAnalytics::Analytics
