#pragma once

#include <string>

#include "server/requests/RequestBuilder.h"

namespace QvServer::Requests {

// The analytics events upload to the game server (no caller in this game: the upload of the
// analytics service posts to its own address).
class ServerAnalytics {
public:
    class AnalyticsOptions : public BaseOptions {
    public:
        AnalyticsOptions(engine::JsonTree eventList, bool forceRecord)
            : events(std::move(eventList)), forceRecordAnalytics(forceRecord) {}

        // Then "events", and "force_record_analytics" true when forced.
        void UpdateArgs(engine::JsonTree& args) const override;

        // A list of event tables.
        engine::JsonTree events;
        bool forceRecordAnalytics = false;
    };

    // POST "analytics_events", kept on disk until answered and sent while requests are frozen.
    static std::string Send(const AnalyticsOptions& requestOptions,
                            ServerErrorCallback errorCallback, ServerReplyCallback successCallback);
};

}  // namespace QvServer::Requests
