#pragma once

#include <vector>

#include "core/events/Event.h"
#include "services/analytics/BaseProvider.h"

namespace QvAnalytics::Analytics {

// Keeps every event's finished table in memory and announces it.
class DebugProvider final : public BaseProvider {
public:
    // Raised with each table as it is kept, when anyone listens.
    static QvCore::Events::Event<const EventTable&>& DebugAnalyticSent();

    void StartSession() override {}
    void FlushSession() override {}

    const std::vector<EventTable>& GetEventList() const { return m_eventList; }

protected:
    void LogEventInternal(BaseSchema& schema) override;

private:
    std::vector<EventTable> m_eventList;
};

}  // namespace QvAnalytics::Analytics
