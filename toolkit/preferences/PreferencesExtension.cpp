/*
 * Adapts the string and integer entries of engine::Preferences to 64-bit integers and booleans;
 * each setter writes the form its getter reads.
 */
#include "toolkit/preferences/PreferencesExtension.h"

#include <charconv>
#include <string>

#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"

namespace QvGameplay {

std::int64_t PreferencesExtension::GetLong(std::string_view key, std::int64_t defaultValue) {
    const std::string text = engine::Preferences::GetString(key);
    if (text.empty()) {
        return defaultValue;
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the whole text: "12x" parses as 12 but stops early, while "+5", a
    // leading space or an out-of-range number gives an error. All of these read as 0, not as
    // defaultValue.
    if (error != std::errc() || stop != end) {
        engine::Log::Warning("Preferences: '" + std::string(key) +
                             "' holds no 64-bit integer; it reads as 0");
        return 0;
    }
    return value;
}

void PreferencesExtension::SetLong(std::string_view key, std::int64_t value) {
    engine::Preferences::SetString(key, std::to_string(value));
}

bool PreferencesExtension::GetBool(std::string_view key, bool defaultValue) {
    // A stored 2 reads as false, whatever defaultValue is.
    return engine::Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PreferencesExtension::SetBool(std::string_view key, bool value) {
    engine::Preferences::SetInt(key, value ? 1 : 0);
}

}  // namespace QvGameplay
