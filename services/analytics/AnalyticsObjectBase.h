#pragma once

#include <memory>
#include <string>

#include "services/analytics/OpenSchema.h"

namespace QvAnalytics::Analytics {

// Base of the game's named event objects: one keyed generic event, opened through the facade at
// construction and closed (logged) by Close.
class AnalyticsObjectBase {
public:
    explicit AnalyticsObjectBase(const std::string& eventName);
    virtual ~AnalyticsObjectBase() = default;

    // The open event under the key (joined anew when it is gone), its name set again.
    std::shared_ptr<GenericEvent> GetGenericEvent();
    void AddBoolParam(int index, bool value);
    void AddIntParam(int index, int value);
    void AddStringParam(int index, const std::string& value);
    void Close();

    int GetKey() const { return m_key; }

private:
    int m_key;
    std::string m_eventName;
};

}  // namespace QvAnalytics::Analytics
