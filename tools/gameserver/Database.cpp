/*
 * Stores players, consents and uploads in SQLite through one connection. Each query or write
 * method holds m_mutex from start to end, while the private helpers take no lock, so a helper or a
 * transaction body must not call a public method: the mutex is not recursive. A Statement lives
 * inside one method and finalizes itself there. SQLite failures become std::runtime_error, and
 * JSON columns are written with dump() and parsed again on reading.
 */
#include "tools/gameserver/Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace gameserver {

// One prepared statement: bind values by position, step through the rows.
class Database::Statement {
public:
    Statement(sqlite3* database, const char* sql) : m_database(database) {
        // A throw here skips the destructor, but SQLite leaves the statement null when preparing
        // fails, so nothing leaks.
        if (sqlite3_prepare_v2(database, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("game server database: ") +
                                     sqlite3_errmsg(database));
        }
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    // A copy would finalize the same statement twice. Prepare can still return one by value, since
    // it is built directly in the caller.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        // Parameter positions count from 1, while the columns read below count from 0.
        // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as the result of dump()
        // may be bound.
        Check(sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                  SQLITE_UTF8));
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(m_statement, index, value));
        return *this;
    }
    // True while there is a row to read.
    bool Step() {
        // A write does its work in a single step and ends with SQLITE_DONE, hence false. Anything
        // other than a row or the end throws, a broken constraint included.
        const int result = sqlite3_step(m_statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE) {
            Check(result);
        }
        return result == SQLITE_ROW;
    }
    std::string Text(int column) const {
        // A NULL column reads as an empty string. The byte count is asked for after the text, so
        // it is the length of the UTF-8 form, and embedded zero bytes are kept.
        const unsigned char* text = sqlite3_column_text(m_statement, column);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  sqlite3_column_bytes(m_statement, column))
                    : std::string();
    }
    std::int64_t Integer(int column) const { return sqlite3_column_int64(m_statement, column); }

private:
    void Check(int result) const {
        if (result != SQLITE_OK) {
            throw std::runtime_error(std::string("game server database: ") +
                                     sqlite3_errmsg(m_database));
        }
    }

    sqlite3* m_database;
    sqlite3_stmt* m_statement = nullptr;
};

namespace {

// Run at each opening, so it must leave existing tables alone; a column added here does not reach
// a file that already has the table. The UNIQUE install_id and the consents' double key are what
// the OR IGNORE and OR REPLACE inserts work against.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players (
    player_id TEXT PRIMARY KEY,
    install_id TEXT NOT NULL UNIQUE,
    creation_key TEXT NOT NULL,
    created_on INTEGER NOT NULL,
    updated_on INTEGER NOT NULL,
    fields TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS consents (
    player_id TEXT NOT NULL,
    consent_id TEXT NOT NULL,
    status TEXT NOT NULL,
    device_time INTEGER NOT NULL,
    updated_on INTEGER NOT NULL,
    PRIMARY KEY (player_id, consent_id));
CREATE TABLE IF NOT EXISTS uploads (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    kind TEXT NOT NULL,
    player_id TEXT NOT NULL,
    item TEXT NOT NULL,
    received_on INTEGER NOT NULL);
)";

// The column order is the one ReadPlayer reads by number, and the trailing space lets a WHERE or
// ORDER BY be appended.
constexpr const char* kPlayerColumns =
    "SELECT player_id, install_id, creation_key, created_on, updated_on, fields FROM players ";

template <typename Statement>
PlayerRow ReadPlayer(const Statement& row) {
    // Statement is a private class of Database, which a free function cannot name; the template
    // parameter gets round that by deduction.
    PlayerRow player;
    player.playerId = row.Text(0);
    player.installId = row.Text(1);
    player.creationKey = row.Text(2);
    player.createdOn = row.Integer(3);
    player.updatedOn = row.Integer(4);
    // Parsing without exceptions yields a discarded value for malformed text; that, or any other
    // non-object, becomes an empty object, so callers can set keys in fields.
    player.fields = Json::parse(row.Text(5), nullptr, false);
    if (!player.fields.is_object()) {
        player.fields = Json::object();
    }
    return player;
}

}  // namespace

void Database::Closer::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

Database::Database(const std::filesystem::path& file) {
    sqlite3* database = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &database,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite can hand back a handle even when opening fails. Owning it before the check closes it
    // on the throw, after its message has been read.
    m_database.reset(database);
    if (opened != SQLITE_OK) {
        throw std::runtime_error("game server database: " + file.string() + ": " +
                                 (database ? sqlite3_errmsg(database) : "cannot be opened"));
    }
    Execute("PRAGMA journal_mode=WAL");
    Execute(kSchema);
}

Database::~Database() = default;

void Database::InTransaction(const std::function<void()>& writes) const {
    // The caller holds m_mutex, so no other thread's statement lands inside the transaction on
    // this shared connection. SQLite does not nest BEGIN, so `writes` must not start another. A
    // failed COMMIT is rolled back too.
    Execute("BEGIN");
    try {
        writes();
        Execute("COMMIT");
    } catch (...) {
        Execute("ROLLBACK");
        throw;
    }
}

Database::Statement Database::Prepare(const char* sql) const {
    return Statement(m_database.get(), sql);
}

void Database::Execute(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(m_database.get(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied first, because the message belongs to SQLite and is freed before the throw.
        const std::string text = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("game server database: " + text);
    }
}

PlayerRow Database::PlayerOfInstall(const PlayerRow& created) {
    std::lock_guard lock(m_mutex);
    // When the install already has a player, the UNIQUE install_id makes this insert do nothing,
    // and the query below returns the stored id and key instead of the new ones. One lock covers
    // both steps.
    Prepare("INSERT OR IGNORE INTO players VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(1, created.playerId)
        .Bind(2, created.installId)
        .Bind(3, created.creationKey)
        .Bind(4, created.createdOn)
        .Bind(5, created.updatedOn)
        .Bind(6, created.fields.dump())
        .Step();
    Statement row = Prepare((std::string(kPlayerColumns) + "WHERE install_id = ?").c_str());
    row.Bind(1, created.installId);
    // Reached without a row when the insert was ignored for a player_id that another install
    // already has.
    if (!row.Step()) {
        throw std::runtime_error("game server database: the new player was not stored");
    }
    return ReadPlayer(row);
}

std::optional<PlayerRow> Database::FindPlayer(const std::string& playerId) const {
    std::lock_guard lock(m_mutex);
    Statement row = Prepare((std::string(kPlayerColumns) + "WHERE player_id = ?").c_str());
    row.Bind(1, playerId);
    if (!row.Step()) {
        return std::nullopt;
    }
    return ReadPlayer(row);
}

std::vector<PlayerRow> Database::Players() const {
    std::lock_guard lock(m_mutex);
    Statement rows = Prepare((std::string(kPlayerColumns) + "ORDER BY created_on").c_str());
    std::vector<PlayerRow> players;
    while (rows.Step()) {
        players.push_back(ReadPlayer(rows));
    }
    return players;
}

void Database::UpdatePlayer(const std::string& playerId, const Json& fields, std::int64_t now) {
    std::lock_guard lock(m_mutex);
    // Replaces the whole fields text, so the caller passes the complete object. An unknown player
    // matches no row and raises no error.
    Prepare("UPDATE players SET fields = ?, updated_on = ? WHERE player_id = ?")
        .Bind(1, fields.dump())
        .Bind(2, now)
        .Bind(3, playerId)
        .Step();
}

void Database::SetConsents(const std::string& playerId, const std::vector<ConsentRow>& consents) {
    std::lock_guard lock(m_mutex);
    InTransaction([&] {
        for (const ConsentRow& consent : consents) {
            // The key is player and consent together, so an id listed twice keeps its last status.
            Prepare("INSERT OR REPLACE INTO consents VALUES (?, ?, ?, ?, ?)")
                .Bind(1, playerId)
                .Bind(2, consent.consentId)
                .Bind(3, consent.status)
                .Bind(4, consent.deviceTime)
                .Bind(5, consent.updatedOn)
                .Step();
        }
    });
}

std::vector<ConsentRow> Database::Consents(const std::string& playerId) const {
    std::lock_guard lock(m_mutex);
    Statement rows = Prepare(
        "SELECT consent_id, status, device_time, updated_on FROM consents WHERE player_id = ? "
        "ORDER BY consent_id");
    rows.Bind(1, playerId);
    std::vector<ConsentRow> consents;
    while (rows.Step()) {
        consents.push_back({rows.Text(0), rows.Text(1), rows.Integer(2), rows.Integer(3)});
    }
    return consents;
}

void Database::AddUploads(const std::string& kind, const std::string& playerId,
                          const std::vector<Json>& items, std::int64_t now) {
    std::lock_guard lock(m_mutex);
    InTransaction([&] {
        for (const Json& item : items) {
            Prepare("INSERT INTO uploads (kind, player_id, item, received_on) VALUES (?, ?, ?, ?)")
                .Bind(1, kind)
                .Bind(2, playerId)
                .Bind(3, item.dump())
                .Bind(4, now)
                .Step();
        }
    });
}

std::vector<Json> Database::Uploads(const std::string& kind) const {
    std::lock_guard lock(m_mutex);
    Statement rows = Prepare("SELECT item FROM uploads WHERE kind = ? ORDER BY id");
    rows.Bind(1, kind);
    std::vector<Json> items;
    while (rows.Step()) {
        // A row that cannot be parsed stays in the list as a discarded value, so the count still
        // matches the stored rows.
        items.push_back(Json::parse(rows.Text(0), nullptr, false));
    }
    return items;
}

}  // namespace gameserver
