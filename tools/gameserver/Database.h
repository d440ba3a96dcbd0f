#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace gameserver {

using Json = nlohmann::ordered_json;

struct PlayerRow {
    std::string playerId;
    std::string installId;
    std::string creationKey;
    std::int64_t createdOn = 0;
    std::int64_t updatedOn = 0;
    // The record's own keys ("country", "vendor_id", ...).
    Json fields = Json::object();
};

struct ConsentRow {
    std::string consentId;
    std::string status;
    std::int64_t deviceTime = 0;
    // When the server stored it.
    std::int64_t updatedOn = 0;
};

// The game server's data in one SQLite file: players, their consents, and what the upload
// endpoints received. Every statement is prepared with bound values. Any thread (one lock).
class Database {
public:
    // Opens or creates the file. Throws std::runtime_error when SQLite cannot.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The install's player; `created` (made with the given id and key) when it has none yet.
    PlayerRow PlayerOfInstall(const PlayerRow& created);
    std::optional<PlayerRow> FindPlayer(const std::string& playerId) const;
    std::vector<PlayerRow> Players() const;
    // Replaces the record's fields and its update time.
    void UpdatePlayer(const std::string& playerId, const Json& fields, std::int64_t now);

    // Sets each consent of the player (a later status for the same id replaces the earlier).
    void SetConsents(const std::string& playerId, const std::vector<ConsentRow>& consents);
    std::vector<ConsentRow> Consents(const std::string& playerId) const;

    // The items one request brought to an upload endpoint ("analytics", "analytics_events",
    // "mopub-impressions"), all or none, kept in arrival order.
    void AddUploads(const std::string& kind, const std::string& playerId,
                    const std::vector<Json>& items, std::int64_t now);
    std::vector<Json> Uploads(const std::string& kind) const;

private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };
    class Statement;

    Statement Prepare(const char* sql) const;
    void Execute(const char* sql) const;
    void InTransaction(const std::function<void()>& writes) const;

    std::unique_ptr<sqlite3, Closer> m_database;
    mutable std::mutex m_mutex;
};

}  // namespace gameserver
