/*
 * Copies each logged event's table into this provider's list, then hands listeners a reference to
 * that stored copy through an event shared by all instances.
 */
#include "services/analytics/DebugProvider.h"

namespace QvAnalytics::Analytics {

QvCore::Events::Event<const EventTable&>& DebugProvider::DebugAnalyticSent() {
    static QvCore::Events::Event<const EventTable&> sent;
    return sent;
}

void DebugProvider::LogEventInternal(BaseSchema& schema) {
    m_eventList.push_back(schema.GetDataHastable());
    if (DebugAnalyticSent().HasListeners()) {
        DebugAnalyticSent().Raise(m_eventList.back());
    }
}

}  // namespace QvAnalytics::Analytics
