#include "services/analytics/EventJson.h"

#include <charconv>
#include <cstdlib>
#include <type_traits>

namespace QvAnalytics::Analytics {
namespace {

// The double that prints as the float's shortest decimal text (0.1f stays 0.1).
double ShortestDouble(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer - 1, value).ptr;
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

engine::JsonTree ValueToJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& held) -> engine::JsonTree {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, float>) {
                return ShortestDouble(held);
            } else {
                return held;
            }
        },
        value);
}

}  // namespace

engine::JsonTree EventToJsonTree(const EventTable& table) {
    engine::JsonTree tree = engine::JsonTree::object();
    for (const auto& [key, value] : table) {
        tree[key] = ValueToJson(value);
    }
    return tree;
}

std::string WriteEventJson(const EventTable& table) {
    return engine::WriteJsonCompact(EventToJsonTree(table));
}

}  // namespace QvAnalytics::Analytics
