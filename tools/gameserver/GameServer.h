#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/gameserver/Database.h"
#include "tools/gameserver/Faults.h"
#include "tools/gameserver/Protocol.h"
#include "tools/gameserver/https/Certificates.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace gameserver {

class HttpsListener;

struct GameServerOptions {
    // What the server presents.
    Certificates certificates;
    // The SQLite file of players, consents and uploads.
    std::filesystem::path database;
    // 0 takes a free port.
    int port = 0;
    // Where the analytics collector listens.
    std::string analyticsPath = "/analytics";
    // The settings document served by "games-settings"; DefaultSettings() when null.
    Json settings;
    // The server's clock in epoch milliseconds; the system clock when empty. Any thread.
    std::function<std::int64_t()> clock;
    // One line per answered request (method, path, status; never a secret). Any thread.
    std::function<void(const std::string&)> log;
    // Whether Received() keeps every request (tests); a long-running program keeps none.
    bool recordRequests = true;
};

// What the server made of one request, in arrival order.
struct ReceivedRequest {
    enum class Signature { None, Valid, Refused };

    std::string method;
    std::string path;
    // The decoded payload of a game-server request (null for the collector).
    Json payload;
    // The request's arguments ("args" of its request data), or null.
    Json args;
    std::string body;
    Signature signature = Signature::None;
    // The HTTP status served (0 for a dropped connection).
    int status = 0;
    // The fault applied, if any.
    std::optional<Fault::Kind> fault;
};

// A local game server that speaks the protocol over HTTPS on 127.0.0.1: the settings
// document, players with their creation keys and signatures, consents, the dormant endpoints
// (levels and cross-promotion with fixture documents, impressions, analytics events) and the
// analytics collector, with faults a test can choose. Serves on its own threads from
// construction to destruction; every method may be called from any thread.
class GameServer {
public:
    // Throws std::runtime_error when the certificate, the port or the database fails.
    explicit GameServer(GameServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    int Port() const;
    // "127.0.0.1:<port>", the form of the game's host settings.
    std::string HostSetting() const;

    FaultPlan& Faults() { return m_faults; }
    // Held requests waiting now; ReleaseHeld lets them all go on.
    std::size_t HeldCount() const { return m_holds.Held(); }
    void ReleaseHeld() { m_holds.ReleaseAll(); }

    void SetSettings(Json settings);
    // While set, every success reply carries "freeze_requests" in its "extra_data".
    void SetFreezeRequests(bool freeze);
    // The segment ids the "users" replies carry in their "extra_data".
    void SetSegmentIds(std::vector<std::string> segmentIds);
    // The resources of "crateloft/levels" and "xpromo/query" (LevelsResources and
    // XPromoResources at first).
    void SetLevels(Json resources);
    void SetXPromo(Json resources);
    // Documents by id that the "games-settings" reply carries as helpers besides the settings
    // (none at first).
    void SetSettingsHelpers(Json helpers);

    // What GET "/files/<path>" serves (pictures, web resources): the bytes with their content
    // type, or a redirect to `location` (absolute, or a path on this server). An unknown path
    // answers 404. Faults apply as to every request.
    void SetFile(const std::string& path, std::string bytes,
                 std::string contentType = "application/octet-stream");
    void SetFileRedirect(const std::string& path, std::string location);
    // "https://127.0.0.1:<port>/files/"
    std::string FilesBaseUrl() const;

    std::vector<ReceivedRequest> Received() const;
    const Database& Data() const { return m_database; }

    // A settings document of the game with no groups: the client's defaults apply.
    static Json DefaultSettings(std::int64_t updatedOn);

private:
    struct Exchange;

    void Handle(const httplib::Request& request, httplib::Response& response);
    Reply Answer(Exchange& exchange);
    Reply Collect(Exchange& exchange);
    Reply Authenticate(Exchange& exchange);
    Reply Route(Exchange& exchange);

    Reply CreatePlayer(Exchange& exchange);
    Reply PlayerRecord(Exchange& exchange);
    Reply GetPlayer(Exchange& exchange);
    Reply UpdatePlayer(Exchange& exchange);
    Reply AuthenticateSocial(Exchange& exchange);
    Reply UpdateConsents(Exchange& exchange);
    Reply Settings(Exchange& exchange);
    Reply Levels(Exchange& exchange);
    Reply XPromo(Exchange& exchange);
    Reply Impression(Exchange& exchange);
    Reply AnalyticsEvents(Exchange& exchange);
    Reply ServeFile(const std::string& path);
    Reply Success(int code, Json resources);
    Reply PlayerReply(int code, const PlayerRow& player, bool withCreationKey);

    std::int64_t Now() const;
    // Now, or one millisecond after `previous` when the clock has not passed it: a changed
    // document is always newer than the copy a client holds.
    std::int64_t LaterThan(std::int64_t previous) const;
    void Record(ReceivedRequest received);

    GameServerOptions m_options;
    Database m_database;
    FaultPlan m_faults;
    HoldGate m_holds;
    mutable std::mutex m_mutex;
    Json m_settings;
    bool m_freezeRequests = false;
    std::vector<std::string> m_segmentIds;
    Json m_levels;
    Json m_xpromo;
    Json m_settingsHelpers = Json::object();
    std::map<std::string, Reply> m_files;
    std::vector<ReceivedRequest> m_received;
    // Last: it serves until it is destroyed, and its handlers use everything above.
    std::unique_ptr<HttpsListener> m_listener;
};

}  // namespace gameserver
