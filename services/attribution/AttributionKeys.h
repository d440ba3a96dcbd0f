#pragma once

#include <string>

namespace QvAttribution::Attribution {

// The attribution SDK's developer key and application id: configuration, never logged.
struct AttributionKeys {
    std::string developerKey;
    // Empty on Android.
    std::string appID;

    // From CRATELOFT_ATTRIBUTION_DEV_KEY and CRATELOFT_ATTRIBUTION_APP_ID. A developer key that
    // is not 22 letters and digits is dropped (logged without its value).
    static AttributionKeys FromEnvironment();
    static bool IsDeveloperKey(const std::string& key);
};

}  // namespace QvAttribution::Attribution
