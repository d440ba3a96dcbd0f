/*
 * Keeps typed preferences in one SQLite table: Open loads them into a map, and Commit writes
 * changes back in one transaction. An existing file is first read over a read-only connection,
 * which checks its schema and integrity, and is opened for writing after that; a new or
 * zero-length file goes straight to writing. Steps pass SQLite codes along and the first failure
 * stops the chain; OpenFailed turns the code into an OpenResult. Commit needs the prepared
 * statements that OpenForWriting leaves behind, and Close drops these before the connection.
 * Failure reasons end up in m_lastError.
 */
#include "engine/storage/PreferencesDatabase.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

// The type column: which getter a stored value belongs to.
enum StoredType : int { kIntType = 0, kFloatType = 1, kStringType = 2 };

// Extended codes carry the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The blob is fetched before its size, the order SQLite asks for when a value may be converted. An
// explicit size keeps embedded zero bytes; NULL and empty values both give an empty string.
std::string TextColumn(sqlite3_stmt* row, int column) {
    const void* bytes = sqlite3_column_blob(row, column);
    int size = sqlite3_column_bytes(row, column);
    return bytes == nullptr ? std::string() : std::string(static_cast<const char*>(bytes), size);
}

std::optional<PreferenceValue> DecodeValue(sqlite3_stmt* row) {
    // Read before the getters below, which may convert the value and leave its reported type
    // undefined.
    const int storage = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
        case kIntType: {
            sqlite3_int64 value = sqlite3_column_int64(row, 2);
            // A number outside 32 bits, such as 2147483648, is rejected rather than wrapped to a
            // negative one.
            if (storage != SQLITE_INTEGER || value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max()) {
                return std::nullopt;
            }
            return static_cast<std::int32_t>(value);
        }
        case kFloatType:
            // SQLite stores a NaN as NULL.
            if (storage == SQLITE_NULL) {
                return std::numeric_limits<float>::quiet_NaN();
            }
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) {
                return std::nullopt;
            }
            return static_cast<float>(sqlite3_column_double(row, 2));
        case kStringType:
            if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) {
                return std::nullopt;
            }
            return TextColumn(row, 2);
        default:
            return std::nullopt;
    }
}

// Fills parameters 2 and 3, type and value, for the variant's current alternative; parameter 1,
// the key, is bound by BindKey.
struct ValueBinder {
    sqlite3_stmt* statement;
    int operator()(std::int32_t value) const {
        sqlite3_bind_int(statement, 2, kIntType);
        return sqlite3_bind_int(statement, 3, value);
    }
    int operator()(float value) const {
        sqlite3_bind_int(statement, 2, kFloatType);
        return std::isnan(value) ? sqlite3_bind_null(statement, 3)
                                 : sqlite3_bind_double(statement, 3, value);
    }
    int operator()(const std::string& value) const {
        sqlite3_bind_int(statement, 2, kStringType);
        // SQLITE_STATIC makes no copy, so the string has to live until the statement has run and
        // its bindings are cleared; Commit's changes map holds it that long.
        return sqlite3_bind_text64(statement, 3, value.data(), value.size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
};

// CheckSchema's verdict on a sound database that belongs to something else.
constexpr int kForeign = -1;

// "file:" URI of a file that is only read, ignoring any write-ahead log and its locks.
std::string ImmutableUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // The unsigned type keeps the table index in range for bytes above 0x7f. Characters with a
    // meaning in a URI are escaped, so # (0x23) becomes %23 and cannot cut the path short.
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0x0f];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

int BindKey(sqlite3_stmt* statement, const std::string& key) {
    return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

void PreferencesDatabase::Closer::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

void PreferencesDatabase::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferencesDatabase::PreferencesDatabase() = default;

PreferencesDatabase::~PreferencesDatabase() {
    Close();
}

// Fills values on Opened and ReadOnly and leaves them alone otherwise. With ReadOnly the
// connection is closed, so later commits fail, and m_lastError says why writing was refused.
PreferencesDatabase::OpenResult PreferencesDatabase::Open(const std::filesystem::path& file,
                                                          PreferenceMap& values) {
    Close();
    m_lastError.clear();
    std::error_code error;
    const bool exists = std::filesystem::exists(file, error);
    const bool blank = exists && std::filesystem::is_regular_file(file, error) &&
                       std::filesystem::file_size(file, error) == 0 && !error;
    if (exists && !blank) {
        PreferenceMap loaded;
        const OpenResult read = ReadExisting(file, loaded);
        if (read != OpenResult::Opened) {
            return read;
        }
        values = std::move(loaded);
        return OpenForWriting(file, false) ? OpenResult::Opened : OpenResult::ReadOnly;
    }
    if (!OpenForWriting(file, true)) {
        return OpenResult::Failed;
    }
    values.clear();
    return OpenResult::Opened;
}

// Read-only: nothing in the file or beside it changes. A store in a folder that cannot be
// written may lack the shared-memory file its log needs; it is then read as it stands.
PreferencesDatabase::OpenResult PreferencesDatabase::ReadExisting(const std::filesystem::path& file,
                                                                  PreferenceMap& values) {
    int code = Connect(file.string(), SQLITE_OPEN_READONLY);
    code = code == SQLITE_OK ? CheckSchema() : code;
    // Opening is lazy, so a missing shared-memory file shows up in CheckSchema's first read; the
    // mask is needed because codes are extended.
    if ((code & 0xff) == SQLITE_CANTOPEN && std::filesystem::is_regular_file(file)) {
        m_lastError.clear();
        code = Connect(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        code = code == SQLITE_OK ? CheckSchema() : code;
    }
    code = code == SQLITE_OK ? CheckIntegrity() : code;
    code = code == SQLITE_OK ? ReadAll(values) : code;
    if (code == kForeign) {
        Close();
        return OpenResult::Foreign;
    }
    if (code != SQLITE_OK) {
        return OpenFailed(code);
    }
    Close();
    return OpenResult::Opened;
}

int PreferencesDatabase::Connect(const std::string& name, int flags) {
    Close();
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    // SQLite can hand back a connection even when opening fails. Owning it before looking at the
    // code lets it be closed later and lets RecordError read its message.
    m_database.reset(raw);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(m_database.get(), 1);
    }
    return code;
}

// Any failure leaves the connection closed and says why in LastError.
bool PreferencesDatabase::OpenForWriting(const std::filesystem::path& file, bool create) {
    // Without the create flag, a file that vanished after ReadExisting is an error, not a fresh
    // empty store.
    int code = Connect(file.string(), SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
    // SQLite quietly falls back to read-only access for a write-protected file, so an OK code does
    // not prove it is writable.
    if (code == SQLITE_OK && sqlite3_db_readonly(m_database.get(), "main") == 1) {
        m_lastError = "the file is read-only";
        code = SQLITE_READONLY;
    }
    code = code == SQLITE_OK ? Configure() : code;
    // Comes after Configure, because statements on the preferences table cannot be prepared before
    // it exists.
    code = code == SQLITE_OK ? PrepareWrites() : code;
    // A write lock taken and given back: the store is writable now, not only readable.
    if (code == SQLITE_OK && !(Run(m_begin) && Run(m_rollback))) {
        // Run has already stored the real reason, which OpenFailed keeps; this code just marks the
        // failure.
        code = SQLITE_READONLY;
    }
    if (code != SQLITE_OK) {
        OpenFailed(code);
        return false;
    }
    return true;
}

void PreferencesDatabase::Close() {
    // sqlite3_close refuses with SQLITE_BUSY while a statement is unfinalised, so the statements
    // go first.
    for (Statement* statement : {&m_begin, &m_commit, &m_rollback, &m_wipe, &m_upsert, &m_delete}) {
        statement->reset();
    }
    m_database.reset();
}

bool PreferencesDatabase::IsOpen() const {
    return m_database != nullptr;
}

bool PreferencesDatabase::Commit(bool wipeFirst, const PreferenceChanges& changes) {
    if (!IsOpen()) {
        m_lastError = "the store is not open";
        return false;
    }
    // The wipe comes before the changes, so a wipe together with a=1 leaves just a. The first
    // failed step skips the rest, COMMIT included.
    bool committed = Run(m_begin) && (!wipeFirst || Run(m_wipe));
    for (auto it = changes.begin(); committed && it != changes.end(); ++it) {
        committed = WriteChange(it->first, it->second);
    }
    committed = committed && Run(m_commit);
    // Some errors make SQLite roll back by itself, and a failed BEGIN opens nothing; autocommit is
    // 0 only while a transaction is still open and needs ending.
    if (!committed && sqlite3_get_autocommit(m_database.get()) == 0) {
        std::string reason = m_lastError;
        Run(m_rollback);
        m_lastError = reason;
    }
    return committed;
}

// Write-ahead log: a commit appends to the log and syncs it once, and a killed process leaves a
// log whose complete, checksummed commits are replayed at the next open.
int PreferencesDatabase::Configure() {
    Statement journal;
    int code = Prepare("PRAGMA journal_mode=WAL", journal);
    if (code == SQLITE_OK && (code = sqlite3_step(journal.get())) == SQLITE_ROW) {
        std::string mode = TextColumn(journal.get(), 0);
        if (mode != "wal") {
            Log::Warning("Preferences: the store runs in journal mode \"" + mode + "\"");
        }
        code = SQLITE_OK;
    }
    // FULL syncs the log at each commit. A checkpoint is attempted once the log reaches 128 pages,
    // and a leftover log is cut to 1 MiB. The value column has no declared type, so SQLite keeps
    // numbers and text as bound and DecodeValue can compare storage classes.
    const char* setup =
        "PRAGMA synchronous=FULL;"
        "PRAGMA wal_autocheckpoint=128;"
        "PRAGMA journal_size_limit=1048576;"
        "CREATE TABLE IF NOT EXISTS preferences ("
        "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";
    return code == SQLITE_OK ? sqlite3_exec(m_database.get(), setup, nullptr, nullptr, nullptr)
                             : code;
}

// The store's own file holds its one table and nothing else (an empty database is a new store).
int PreferencesDatabase::CheckSchema() {
    Statement tables;
    // The underscore is a LIKE wildcard and is escaped, so just names beginning with sqlite_,
    // SQLite's own, are left out.
    int code =
        Prepare("SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                tables);
    bool ownTable = false;
    while (code == SQLITE_OK && (code = sqlite3_step(tables.get())) == SQLITE_ROW) {
        const std::string type = TextColumn(tables.get(), 0);
        const std::string name = TextColumn(tables.get(), 1);
        if (type != "table" || name != "preferences") {
            m_lastError = "it holds the " + type + " \"" + name + "\"";
            return kForeign;
        }
        ownTable = true;
        code = SQLITE_OK;
    }
    if (code != SQLITE_DONE) {
        return code;
    }
    if (!ownTable) {
        return SQLITE_OK;
    }
    Statement columns;
    code = Prepare("SELECT name FROM pragma_table_info('preferences') ORDER BY cid", columns);
    std::string names;
    while (code == SQLITE_OK && (code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        names += (names.empty() ? "" : ",") + TextColumn(columns.get(), 0);
        code = SQLITE_OK;
    }
    if (code != SQLITE_DONE) {
        return code;
    }
    // Names are joined in column order, so a missing, extra or reordered column makes the file
    // foreign.
    if (names != "key,type,value") {
        m_lastError = "its preferences table has the columns (" + names + ")";
        return kForeign;
    }
    return SQLITE_OK;
}

int PreferencesDatabase::CheckIntegrity() {
    Statement check;
    // quick_check gives a single row "ok" or rows of problems; reading the first is enough to
    // decide.
    int code = Prepare("PRAGMA quick_check", check);
    if (code != SQLITE_OK || (code = sqlite3_step(check.get())) != SQLITE_ROW) {
        return code;
    }
    std::string verdict = TextColumn(check.get(), 0);
    if (verdict != "ok") {
        m_lastError = "integrity check: " + verdict;
        // Returned as if SQLite had failed with it, so OpenFailed answers Unreadable.
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

int PreferencesDatabase::ReadAll(PreferenceMap& values) {
    Statement select;
    int code = Prepare("SELECT key, type, value FROM preferences", select);
    while (code == SQLITE_OK && (code = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = TextColumn(select.get(), 0);
        std::optional<PreferenceValue> value = DecodeValue(select.get());
        if (value) {
            values.insert_or_assign(std::move(key), std::move(*value));
        } else {
            // One bad entry costs just itself; the others still load.
            Log::Warning("Preferences: ignoring the unreadable entry \"" + key + "\"");
        }
        code = SQLITE_OK;
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int PreferencesDatabase::PrepareWrites() {
    // IMMEDIATE takes the write lock at the start, so a competing writer shows up here and not in
    // the middle of the changes.
    int code = Prepare("BEGIN IMMEDIATE", m_begin);
    code = code == SQLITE_OK ? Prepare("COMMIT", m_commit) : code;
    code = code == SQLITE_OK ? Prepare("ROLLBACK", m_rollback) : code;
    code = code == SQLITE_OK ? Prepare("DELETE FROM preferences", m_wipe) : code;
    code = code == SQLITE_OK ? Prepare(
                                   "INSERT OR REPLACE INTO preferences (key, type, value) "
                                   "VALUES (?1, ?2, ?3)",
                                   m_upsert)
                             : code;
    return code == SQLITE_OK ? Prepare("DELETE FROM preferences WHERE key = ?1", m_delete) : code;
}

int PreferencesDatabase::Prepare(const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    int code =
        sqlite3_prepare_v3(m_database.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return code;
}

bool PreferencesDatabase::Run(const Statement& statement) {
    int code = sqlite3_step(statement.get());
    bool done = code == SQLITE_DONE || code == SQLITE_ROW;
    if (!done) {
        RecordError(code);
    }
    // Reset lets the statement be bound and run again; clearing drops pointers to strings the
    // caller may free.
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    return done;
}

bool PreferencesDatabase::WriteChange(const std::string& key,
                                      const std::optional<PreferenceValue>& value) {
    sqlite3_stmt* statement = value ? m_upsert.get() : m_delete.get();
    int code = BindKey(statement, key);
    if (code == SQLITE_OK && value) {
        code = std::visit(ValueBinder{statement}, *value);
    }
    if (code != SQLITE_OK) {
        RecordError(code);
        sqlite3_clear_bindings(statement);
        return false;
    }
    return Run(value ? m_upsert : m_delete);
}

PreferencesDatabase::OpenResult PreferencesDatabase::OpenFailed(int code) {
    // A more precise reason set by a check is kept. The message has to be read before Close, as
    // RecordError asks the open connection.
    if (m_lastError.empty()) {
        RecordError(code);
    }
    Close();
    return IsDamage(code) ? OpenResult::Unreadable : OpenResult::Failed;
}

void PreferencesDatabase::RecordError(int code) {
    const char* message = m_database ? sqlite3_errmsg(m_database.get()) : sqlite3_errstr(code);
    m_lastError = std::string(message) + " (SQLite code " + std::to_string(code) + ")";
}

}  // namespace engine
