#pragma once

#include "services/analytics/BaseSchema.h"

namespace QvAnalytics::Analytics {

// Where finished events go. The manager calls each provider inside a guard: whatever one throws
// is dropped and the others still run. Main thread only.
class BaseProvider {
public:
    virtual ~BaseProvider() = default;

    virtual void StartSession() = 0;
    virtual void FlushSession() = 0;
    virtual void AppSuspendHasBegun(bool /*suspend*/) {}

    // The event is read during the call and not kept by the manager afterwards.
    void LogEvent(BaseSchema& schema) { LogEventInternal(schema); }

protected:
    virtual void LogEventInternal(BaseSchema& schema) = 0;
};

}  // namespace QvAnalytics::Analytics
