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
    // Opens or creates the store; nothing in an existing file changes before it is known to be
    // a sound preferences store. A file that is not a readable database is kept unchanged as
    // "<file>.corrupt-<n>" (with its log), a sound database of something else as
    // "<file>.foreign-<n>", and a fresh store takes its place, with an error logged. A store
    // that can be read but not written is read: its values are used and Save() fails. When the
    // file cannot be opened at all the values live in memory only and Save() fails. Either
    // failure is logged once, here.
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
    // read-only file) the changes stay pending for the next Save, and the reason is logged; a
    // store that could not be opened for writing fails without a new message.
    bool Save();
    bool HasUnsavedChanges() const;

    // Whether the file is open for writing; false means Save() fails (memory only, or a store
    // read but not writable).
    bool IsOpen() const { return m_database.IsOpen(); }
    const std::filesystem::path& File() const { return m_file; }

private:
    void Open();
    PreferencesDatabase::OpenResult SetAsideAndStartFresh(PreferencesDatabase::OpenResult found);
    void Set(std::string_view key, PreferenceValue value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path m_file;
    PreferencesDatabase m_database;
    PreferenceMap m_values;
    PreferenceChanges m_pending;
    bool m_pendingDeleteAll = false;
    bool m_canSave = false;
};

}  // namespace engine
