#pragma once

namespace QvAnalytics::Analytics {

// The upload switches of the remote settings group "firehoseSettings".
struct FirehoseSwitches {
    bool enabled = false;
    bool debugMode = false;
};

// The switches of the current remote settings, read through the facade. The settings document
// does not carry the group yet, so every run reads the defaults (both off).
FirehoseSwitches CurrentFirehoseSwitches();

}  // namespace QvAnalytics::Analytics
