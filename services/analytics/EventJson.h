#pragma once

#include <string>

#include "engine/codec/JsonTree.h"
#include "services/analytics/AnalyticsValue.h"

namespace QvAnalytics::Analytics {

// The event as one flat JSON object: texts as strings, numbers as numbers (a 32-bit float as its
// exact double), booleans as true/false.
engine::JsonTree EventToJsonTree(const EventTable& table);
// The same as the framework's compact JSON text (JsonSerializer): what the upload sends.
std::string WriteEventJson(const EventTable& table);

}  // namespace QvAnalytics::Analytics
