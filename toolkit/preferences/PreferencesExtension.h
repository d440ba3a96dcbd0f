#pragma once

#include <cstdint>
#include <string_view>

namespace QvGameplay {

// Typed values in the preferences store (engine::Preferences): longs as decimal text, booleans
// as the integers 1 and 0. Main thread.
class PreferencesExtension {
public:
    // defaultValue when the key holds no text or empty text; 0 (logged) when the text is not a
    // decimal 64-bit integer.
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    static void SetLong(std::string_view key, std::int64_t value);
    // True exactly when the key holds the integer 1 (defaultValue counts as 1 or 0).
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
};

}  // namespace QvGameplay
