#include "services/analytics/FirehoseSwitches.h"

#include "core/facade/Umbrella.h"

namespace QvAnalytics::Analytics {

FirehoseSwitches CurrentFirehoseSwitches() {
    // Whatever document the facade holds, it defines no firehose group yet: the defaults apply.
    QvCore::Umbrella::GameSettings().GetGameSettings();
    return FirehoseSwitches{};
}

}  // namespace QvAnalytics::Analytics
