#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PreferencesStore;

// Static access to the one preferences store of the running game, for code that calls the
// preferences statically. While no store is bound, reads answer their defaults, writes are
// dropped and Save() fails; the first such call after start (or after each Unbind) logs an error.
// Main thread only.
class Preferences {
public:
    // The store is not owned and must outlive the binding; nullptr unbinds.
    static void Bind(PreferencesStore* store);
    static void Unbind() { Bind(nullptr); }
    static PreferencesStore* Bound();

    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace engine
