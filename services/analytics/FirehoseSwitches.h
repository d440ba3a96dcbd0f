#pragma once

namespace QvAnalytics::Analytics {

// The upload switches of the remote settings group "firehoseSettings".
struct FirehoseSwitches {
    bool enabled = false;
    bool debugMode = false;
};

// The switches of the current remote settings, read through the facade; both off when there are
// no settings or they carry no such group.
FirehoseSwitches CurrentFirehoseSwitches();

}  // namespace QvAnalytics::Analytics
