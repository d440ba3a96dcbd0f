#pragma once

#include <string>
#include <vector>

#include "engine/codec/JsonTree.h"

namespace QvAnalytics::Analytics {

// Pages of events kept in the save data, one event's JSON object a page. Taking the pages with
// `clear` only resets the count: later saves overwrite the old pages.
class AnalyticProviderLocalStorage {
public:
    static constexpr const char* ITEM_COUNT_KEY = "item_count";
    static constexpr const char* ITEM_JSON_KEY = "item_json";

    void Initialise();
    // Every page that reads as a non-empty JSON object, in page order.
    std::vector<engine::JsonTree> GetAllEvents(bool clear);
    void SaveEvents(const std::vector<engine::JsonTree>& events);

private:
    int m_numPages = 0;
};

}  // namespace QvAnalytics::Analytics
