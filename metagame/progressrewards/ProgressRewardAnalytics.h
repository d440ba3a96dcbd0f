#pragma once

#include <string>

#include "services/analytics/AnalyticsObjectBase.h"

namespace QvGameplay {

// "progress_reward": a full progress reward was taken or passed over. string 0 the item's client
// id, bool 0 whether it was taken.
class ProgressRewardAnalytics final : public QvAnalytics::Analytics::AnalyticsObjectBase {
public:
    static constexpr const char* EVENT_NAME = "progress_reward";

    ProgressRewardAnalytics(const std::string& objectId, bool rewarded)
        : AnalyticsObjectBase(EVENT_NAME) {
        AddStringParam(0, objectId);
        AddBoolParam(0, rewarded);
    }
};

}  // namespace QvGameplay
