/*
 * Wraps one keyed generic event: the constructor opens it, the parameter methods fetch it by key
 * and fill it in, and Close finishes it. The object keeps the key and the name, not the event
 * itself.
 */
#include "services/analytics/AnalyticsObjectBase.h"

#include "core/facade/Umbrella.h"

namespace QvAnalytics::Analytics {

AnalyticsObjectBase::AnalyticsObjectBase(const std::string& eventName)
    : m_key(
          QvCore::Umbrella::Analytics().AddEventWithKey(std::make_shared<GenericEvent>(eventName))),
      m_eventName(eventName) {}

std::shared_ptr<GenericEvent> AnalyticsObjectBase::GetGenericEvent() {
    std::shared_ptr<GenericEvent> event =
        QvCore::Umbrella::Analytics().GetOrJoinEventWithKey<GenericEvent>(m_key);
    // The lookup can return a newly made event, for instance after Close, so the name is set every
    // time.
    event->SetEventName(m_eventName);
    return event;
}

void AnalyticsObjectBase::AddBoolParam(int index, bool value) {
    GetGenericEvent()->SetBoolParam(index, value);
}

void AnalyticsObjectBase::AddIntParam(int index, int value) {
    GetGenericEvent()->SetIntParam(index, value);
}

void AnalyticsObjectBase::AddStringParam(int index, const std::string& value) {
    GetGenericEvent()->SetStringParam(index, value);
}

void AnalyticsObjectBase::Close() {
    QvCore::Umbrella::Analytics().CloseEventWithKey<GenericEvent>(m_key);
}

}  // namespace QvAnalytics::Analytics
