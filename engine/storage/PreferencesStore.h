#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/PreferenceValue.h"
#include "engine/storage/PreferencesDatabase.h"

namespace engine {

// The persistent key-value preferences: int, float and string values by key, kept in an SQLite
// file. Values set are seen at once; they reach the file only at Save(), all in one durable
// transaction, so a restart (or a killed process) finds the state of the last successful Save.
// A value of one type read through another type's getter answers the getter's default, as a
// missing key does; HasKey is true for it. Setting a key replaces its value and its type.
// The destructor does not save. Main thread only.
class PreferencesStore {
public:
    // Opens or creates the store. A file that is not a readable database is kept as
    // "<file>.corrupt-<n>" (with its log) and a fresh store takes its place, with an error logged.
    // When the file cannot be opened at all the values live in memory only and Save() fails.
    explicit PreferencesStore(std::filesystem::path file = DefaultFile());
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // "preferences.db" in the data folder.
    static std::filesystem::path DefaultFile();

    void SetInt(std::string_view key, std::int32_t value);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every change since the last successful Save in one atomic, durable transaction.
    // True when committed, or when nothing was pending. On failure (full disk, I/O error,
    // read-only file) the changes stay pending for the next Save, and the reason is logged.
    bool Save();
    bool HasUnsavedChanges() const;

    // Whether the file is open; false means memory only.
    bool IsOpen() const { return m_database.IsOpen(); }
    const std::filesystem::path& File() const { return m_file; }

private:
    void Open();
    PreferencesDatabase::OpenResult SetAsideAndStartFresh();
    void Set(std::string_view key, PreferenceValue value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path m_file;
    PreferencesDatabase m_database;
    PreferenceMap m_values;
    PreferenceChanges m_pending;
    bool m_pendingDeleteAll = false;
};

}  // namespace engine
