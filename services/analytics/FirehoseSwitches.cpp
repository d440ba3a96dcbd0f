/*
 * Copies both flags from the remote settings at each call, so a caller that keeps the result does
 * not see later settings changes.
 */
#include "services/analytics/FirehoseSwitches.h"

#include "core/facade/Umbrella.h"
#include "settings/GameSettings.h"

namespace QvAnalytics::Analytics {

FirehoseSwitches CurrentFirehoseSwitches() {
    const auto settings = QvCore::Umbrella::GameSettings().GetGameSettings();
    if (!settings || !settings->firehoseSettings) {
        return FirehoseSwitches{};
    }
    return FirehoseSwitches{settings->firehoseSettings->enabled,
                            settings->firehoseSettings->debugMode};
}

}  // namespace QvAnalytics::Analytics
