/*
 * Holds the preferences in two maps: the current values, which lookups read, and the changes since
 * the last successful save, which setting and deleting record beside them. Construction loads the
 * file into the values and settles whether saving is possible at all. Save hands the recorded
 * changes to the database as one transaction and forgets them once that succeeds. A file found
 * damaged or foreign is moved aside, and a new one is opened under the old name.
 */
#include "engine/storage/PreferencesStore.h"

#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/QuotedPath.h"

namespace engine {
namespace {

// Appends to the file name itself, where operator/ would add a path component: "preferences.db"
// with "-wal" gives "preferences.db-wal".
std::filesystem::path WithSuffix(std::filesystem::path file, const char* suffix) {
    file += suffix;
    return file;
}

}  // namespace

PreferencesStore::PreferencesStore(std::filesystem::path file) : m_file(std::move(file)) {
    Open();
}

std::filesystem::path PreferencesStore::DefaultFile() {
    return Paths::DataFolder() / "preferences.db";
}

void PreferencesStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

std::int32_t PreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const std::int32_t* value = Find<std::int32_t>(key);
    return value != nullptr ? *value : defaultValue;
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

void PreferencesStore::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return m_values.contains(key);
}

void PreferencesStore::DeleteKey(std::string_view key) {
    auto found = m_values.find(key);
    // A key missing here is either not in the file or has its removal pending already, so there is
    // nothing to record.
    if (found == m_values.end()) {
        return;
    }
    m_values.erase(found);
    // The empty optional marks a removal and replaces any unsaved value of the key. It is recorded
    // even for a key set since the last save, because the file may hold an older value.
    m_pending.insert_or_assign(std::string(key), std::nullopt);
}

void PreferencesStore::DeleteAll() {
    m_values.clear();
    // The wipe runs before the changes in a commit, so earlier ones are pointless. Set a,
    // DeleteAll, set b commits as a wipe followed by b alone.
    m_pending.clear();
    m_pendingDeleteAll = true;
}

bool PreferencesStore::Save() {
    // Tested before m_canSave, so a store that cannot be written still reports success when
    // nothing is pending.
    if (!HasUnsavedChanges()) {
        return true;
    }
    if (!m_canSave) {
        return false;  // reported once, when the store was opened
    }
    if (!m_database.Commit(m_pendingDeleteAll, m_pending)) {
        Log::Error("Preferences: saving to " + QuotedPath(m_file) +
                   " failed: " + m_database.LastError() + "; the changes stay pending");
        return false;
    }
    m_pending.clear();
    // Cleared together with the changes; left set, it would make the next save wipe the rows just
    // written.
    m_pendingDeleteAll = false;
    return true;
}

bool PreferencesStore::HasUnsavedChanges() const {
    return m_pendingDeleteAll || !m_pending.empty();
}

void PreferencesStore::Open() {
    Files::CreateDirectory(m_file.parent_path().empty() ? "." : m_file.parent_path());
    using OpenResult = PreferencesDatabase::OpenResult;
    OpenResult result = m_database.Open(m_file, m_values);
    if (result == OpenResult::Unreadable || result == OpenResult::Foreign) {
        result = SetAsideAndStartFresh(result);
    }
    // Decided after the second attempt, so a fresh store that replaced a bad file can be saved.
    m_canSave = result == OpenResult::Opened;
    if (result == OpenResult::ReadOnly) {
        Log::Error("Preferences: the store " + QuotedPath(m_file) +
                   " can be read but not written (" + m_database.LastError() +
                   "); the game goes on with its saved values, and nothing of this run can be "
                   "saved");
    } else if (result != OpenResult::Opened) {
        Log::Error("Preferences: cannot open the store " + QuotedPath(m_file) + ": " +
                   m_database.LastError() + "; values are kept in memory only");
    }
}

// The file is moved away as it stands. A damaged store and its write-ahead log are kept side by
// side under the new name, so the pair can still be examined with SQLite's tools.
PreferencesDatabase::OpenResult PreferencesStore::SetAsideAndStartFresh(
    PreferencesDatabase::OpenResult found) {
    const bool foreign = found == PreferencesDatabase::OpenResult::Foreign;
    // Copied now, because the second Open below may replace the database's error text.
    const std::string reason = m_database.LastError();
    std::optional<std::filesystem::path> aside =
        Files::SetAside(m_file, foreign ? "foreign" : "corrupt");
    if (!aside) {
        // No second Open is tried while the bad file is still in place. LastError keeps the first
        // reason for the message in Open.
        return PreferencesDatabase::OpenResult::Failed;
    }
    // SQLite finds a log by its database's name, so the log has to follow the file and must not
    // stay beside the fresh one.
    if (Files::FileExists(WithSuffix(m_file, "-wal"))) {
        Files::Move(WithSuffix(m_file, "-wal"), WithSuffix(*aside, "-wal"));
    }
    // This is SQLite's index into the log, which it can rebuild, so it need not be kept.
    Files::Delete(WithSuffix(m_file, "-shm"));
    Log::Error("Preferences: " + QuotedPath(m_file) +
               (foreign ? " is not a preferences store (" : " is not a readable database (") +
               reason + "); it was kept unchanged as " + QuotedPath(*aside) +
               " and a fresh store was started");
    return m_database.Open(m_file, m_values);
}

void PreferencesStore::Set(std::string_view key, PreferenceValue value) {
    // Copies the value; the next line may then move it.
    m_values.insert_or_assign(std::string(key), value);
    m_pending.insert_or_assign(std::string(key), std::move(value));
}

template <typename T>
const T* PreferencesStore::Find(std::string_view key) const {
    auto found = m_values.find(key);
    // The stored type must match exactly, without conversion: after SetInt("a", 3),
    // Find<float>("a") is null. The pointer leads into m_values, so it must be used before the map
    // changes.
    return found != m_values.end() ? std::get_if<T>(&found->second) : nullptr;
}

}  // namespace engine
