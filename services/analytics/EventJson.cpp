#include "services/analytics/EventJson.h"

#include <type_traits>

#include "core/json/JsonSerializer.h"

namespace QvAnalytics::Analytics {
namespace {

// A 32-bit float goes in as its exact double, which the writer prints with 15 significant digits
// (0.1f as 0.100000001490116).
engine::JsonTree ValueToJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& held) -> engine::JsonTree {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, float>) {
                return static_cast<double>(held);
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
    // Texts, numbers and booleans are always writable.
    return QvCore::Utils::JsonSerializer::JsonEncode(EventToJsonTree(table)).value();
}

}  // namespace QvAnalytics::Analytics
