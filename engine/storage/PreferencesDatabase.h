#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/PreferenceValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file behind PreferencesStore: one table of (key, type, value). Write-ahead log with
// full sync, so each commit is atomic and on disk when it returns. One owner thread.
class PreferencesDatabase {
public:
    enum class OpenResult {
        Opened,
        ReadOnly,    // a sound store, read, that cannot be written (permissions, locks, I/O)
        Unreadable,  // the file is not a database, or it is damaged
        Foreign,     // a sound database, but not a preferences store
        Failed,      // the file could not be opened or created at all
    };

    PreferencesDatabase();
    ~PreferencesDatabase();
    PreferencesDatabase(const PreferencesDatabase&) = delete;
    PreferencesDatabase& operator=(const PreferencesDatabase&) = delete;

    // Opens or creates the file. An existing file is first read without writing: only once it
    // is known to be a sound preferences store is it opened for writing. `values` gets every
    // committed value when the result is Opened or ReadOnly, and is left alone otherwise.
    OpenResult Open(const std::filesystem::path& file, PreferenceMap& values);
    void Close();
    bool IsOpen() const;

    // One transaction: when `wipeFirst` every row goes, then each change is applied. All or
    // nothing; a failure is rolled back.
    bool Commit(bool wipeFirst, const PreferenceChanges& changes);

    // Why the last Open or Commit failed.
    const std::string& LastError() const { return m_lastError; }

private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

    OpenResult ReadExisting(const std::filesystem::path& file, PreferenceMap& values);
    int Connect(const std::string& name, int flags);
    bool OpenForWriting(const std::filesystem::path& file, bool create);
    int Configure();
    int CheckSchema();
    int CheckIntegrity();
    int ReadAll(PreferenceMap& values);
    int PrepareWrites();
    int Prepare(const char* sql, Statement& statement);
    bool Run(const Statement& statement);
    bool WriteChange(const std::string& key, const std::optional<PreferenceValue>& value);
    OpenResult OpenFailed(int code);
    void RecordError(int code);

    std::unique_ptr<sqlite3, Closer> m_database;
    Statement m_begin;
    Statement m_commit;
    Statement m_rollback;
    Statement m_wipe;
    Statement m_upsert;
    Statement m_delete;
    std::string m_lastError;
};

}  // namespace engine
