/*
 * Stores each event as JSON text in a numbered save value. m_numPages is both the page count and
 * the next free number, so Initialise has to load it before events are read or saved.
 */
#include "services/analytics/AnalyticProviderLocalStorage.h"

#include "core/facade/Umbrella.h"
#include "core/json/JsonSerializer.h"

namespace QvAnalytics::Analytics {

void AnalyticProviderLocalStorage::Initialise() {
    m_numPages = QvCore::Umbrella::Core().GetInt(ITEM_COUNT_KEY, 0);
}

std::vector<engine::JsonTree> AnalyticProviderLocalStorage::GetAllEvents(bool clear) {
    QvCore::Facade::CoreAccess& core = QvCore::Umbrella::Core();
    std::vector<engine::JsonTree> events;
    for (int page = 0; page < m_numPages; ++page) {
        const std::string text = core.GetString(ITEM_JSON_KEY, {}, std::to_string(page));
        std::optional<engine::JsonTree> event = QvCore::Utils::JsonSerializer::JsonDecode(text);
        // A page that fails to decode is passed over without stopping the rest.
        if (event && event->is_object() && !event->empty()) {
            events.push_back(std::move(*event));
        }
    }
    if (clear) {
        m_numPages = 0;
        core.SetInt(ITEM_COUNT_KEY, 0);
    }
    return events;
}

void AnalyticProviderLocalStorage::SaveEvents(const std::vector<engine::JsonTree>& events) {
    QvCore::Facade::CoreAccess& core = QvCore::Umbrella::Core();
    for (const engine::JsonTree& event : events) {
        // An event that cannot be encoded uses no page number, so the numbering stays without
        // gaps.
        if (std::optional<std::string> text = QvCore::Utils::JsonSerializer::JsonEncode(event)) {
            core.SetString(ITEM_JSON_KEY, *text, std::to_string(m_numPages));
            ++m_numPages;
        }
    }
    // Written once, after the pages it counts.
    core.SetInt(ITEM_COUNT_KEY, m_numPages);
}

}  // namespace QvAnalytics::Analytics
