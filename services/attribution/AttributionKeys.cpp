/*
 * Reads the attribution settings from environment variables and keeps a developer key only when
 * its form is right. Unset, empty and malformed keys all end up as an empty string, so callers
 * have one case to test.
 */
#include "services/attribution/AttributionKeys.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/log/Log.h"

namespace QvAttribution::Attribution {
namespace {

constexpr std::size_t kDeveloperKeyLength = 22;

std::string AttributionSetting(const char* name) {
    const char* value = std::getenv(name);
    // Building a string from the null that getenv returns for an unset name would be undefined.
    return value ? std::string(value) : std::string();
}

}  // namespace

AttributionKeys AttributionKeys::FromEnvironment() {
    AttributionKeys keys;
    keys.developerKey = AttributionSetting("CRATELOFT_ATTRIBUTION_DEV_KEY");
    keys.appID = AttributionSetting("CRATELOFT_ATTRIBUTION_APP_ID");
    if (keys.developerKey.empty()) {
        engine::Log::Info("attribution: no developer key is set");
    } else if (!IsDeveloperKey(keys.developerKey)) {
        engine::Log::Warning(
            "attribution: the developer key setting is not 22 letters and digits;"
            " it is not used");
        keys.developerKey.clear();
    }
    return keys;
}

bool AttributionKeys::IsDeveloperKey(const std::string& key) {
    // The cast matters because isalnum is undefined for the negative values a plain char can hold.
    return key.size() == kDeveloperKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0;
           });
}

}  // namespace QvAttribution::Attribution
