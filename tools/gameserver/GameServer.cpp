/*
 * Takes each HTTP request through one path: pick a fault, produce the answer, spoil it if the
 * fault says so, then record what was served. Requests to the collector and for files are answered
 * directly; the rest must carry a payload that unpacks to request data with arguments before they
 * are routed. Handlers run on the listener's threads, so the documents, files and request record
 * that can change meanwhile are guarded by one mutex. The options are fixed after construction and
 * read without it.
 */
#include "tools/gameserver/GameServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

#include "tools/gameserver/Exchange.h"
#include "tools/gameserver/Fixtures.h"
#include "tools/gameserver/https/HttpsListener.h"

namespace gameserver {
namespace {

constexpr std::string_view kFilesPrefix = "/files/";

// A fault of these codes still lets the endpoint do its work (202 means "not done yet").
bool RunsEndpoint(int code) {
    // So 201 runs the endpoint, while 202, 302 and 503 are answered without it.
    return code >= 200 && code < 300 && code != 202;
}

// The answer with another code: the inner code of a two-level reply and its HTTP status.
void Recode(Reply& reply, int code) {
    // Stands as it is when the body is not a two-level reply, such as a file; otherwise the mapped
    // HTTP status replaces it below.
    reply.status = code;
    Json outer = Json::parse(reply.body, nullptr, false);
    if (!outer.is_object() || !outer.contains("response") || !outer["response"].is_string()) {
        return;
    }
    // The inner reply is JSON kept as a string inside the outer JSON, so it is parsed, changed and
    // dumped again on its own.
    Json inner = Json::parse(outer["response"].get<std::string>(), nullptr, false);
    if (inner.is_object() && inner.contains("status")) {
        inner["status"] = {{"code", code}, {"message", StatusText(code)}};
        outer["response"] = inner.dump();
        reply.body = outer.dump();
        reply.status = HttpStatusOf(code);
    }
}

}  // namespace

GameServer::GameServer(GameServerOptions options)
    : m_options(std::move(options)), m_database(m_options.database) {
    // Only null selects the default; an empty object is served as given.
    m_settings = m_options.settings.is_null() ? DefaultSettings(Now()) : m_options.settings;
    m_levels = LevelsResources(Now());
    m_xpromo = XPromoResources(Now());
    m_listener = std::make_unique<HttpsListener>(m_options.certificates, m_options.port);
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    };
    // One request per connection: a stop never waits out an idle kept-alive connection.
    m_listener->Routes().set_keep_alive_max_count(1);
    // One handler takes every path, so faults and recording also cover paths that no endpoint
    // knows.
    m_listener->Routes().Get(".*", handler);
    m_listener->Routes().Post(".*", handler);
    m_listener->Routes().Put(".*", handler);
}

GameServer::~GameServer() {
    // Closed before the listener goes, because a handler still blocked in Wait could keep the
    // teardown from finishing.
    m_holds.Close();
    m_listener.reset();
}

int GameServer::Port() const {
    return m_listener->Port();
}

std::string GameServer::HostSetting() const {
    return "127.0.0.1:" + std::to_string(Port());
}

// Replaces the whole document under the lock, with no merging; the setters for levels,
// cross-promotion and helpers do the same.
void GameServer::SetSettings(Json settings) {
    std::lock_guard lock(m_mutex);
    m_settings = std::move(settings);
}

void GameServer::SetLevels(Json resources) {
    std::lock_guard lock(m_mutex);
    m_levels = std::move(resources);
}

void GameServer::SetXPromo(Json resources) {
    std::lock_guard lock(m_mutex);
    m_xpromo = std::move(resources);
}

void GameServer::SetSettingsHelpers(Json helpers) {
    std::lock_guard lock(m_mutex);
    m_settingsHelpers = std::move(helpers);
}

void GameServer::SetFreezeRequests(bool freeze) {
    std::lock_guard lock(m_mutex);
    m_freezeRequests = freeze;
}

void GameServer::SetSegmentIds(std::vector<std::string> segmentIds) {
    std::lock_guard lock(m_mutex);
    m_segmentIds = std::move(segmentIds);
}

// `path` is the part after "/files/", without a leading slash: "a/b.png" answers "/files/a/b.png".
// Setting a path again replaces its earlier bytes or redirect.
void GameServer::SetFile(const std::string& path, std::string bytes, std::string contentType) {
    std::lock_guard lock(m_mutex);
    m_files[path] = Reply{200, std::move(bytes), std::move(contentType)};
}

// Shares the map with the plain files; Handle sends the Location header because `location` is not
// empty.
void GameServer::SetFileRedirect(const std::string& path, std::string location) {
    std::lock_guard lock(m_mutex);
    m_files[path] = Reply{302, "", "text/plain", std::move(location)};
}

std::string GameServer::FilesBaseUrl() const {
    return "https://" + HostSetting() + std::string(kFilesPrefix);
}

// Returns a copy, so the lock is not held while the answer is sent and a later SetFile cannot
// change it.
Reply GameServer::ServeFile(const std::string& path) {
    std::lock_guard lock(m_mutex);
    const auto found = m_files.find(path);
    return found == m_files.end() ? Reply{404, "", "text/plain"} : found->second;
}

std::vector<ReceivedRequest> GameServer::Received() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

Json GameServer::DefaultSettings(std::int64_t updatedOn) {
    return {{"object_id", "settings"}, {"object_type", "game"}, {"created_on", updatedOn},
            {"updated_on", updatedOn}, {"deleted_on", 0},       {"gameID", "crateloft"}};
}

std::int64_t GameServer::Now() const {
    if (m_options.clock) {
        return m_options.clock();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// With `previous` 1000, a clock at 1000 or behind gives 1001, and a clock at 5000 gives 5000.
std::int64_t GameServer::LaterThan(std::int64_t previous) const {
    return std::max(Now(), previous + 1);
}

void GameServer::Record(ReceivedRequest received) {
    // Called before the lock is taken, so the callback may itself use methods that lock, such as
    // Received().
    if (m_options.log) {
        m_options.log(
            received.method + " " + received.path + " -> " +
            (received.status == 0 ? std::string("dropped") : std::to_string(received.status)));
    }
    if (!m_options.recordRequests) {
        return;
    }
    std::lock_guard lock(m_mutex);
    // Requests are added once their answer is ready, so a held one comes after those answered
    // during its wait.
    m_received.push_back(std::move(received));
}

void GameServer::Handle(const httplib::Request& request, httplib::Response& response) {
    Exchange exchange(request);
    // Taken before any other work, so a limited rule is used up on arrival, even by a request that
    // is then held or refused.
    const std::optional<Fault> fault = m_faults.Take(request.path);
    if (fault) {
        exchange.received.fault = fault->kind;
    }
    if (fault && fault->kind == Fault::Kind::Hold) {
        // Waits without the server's mutex, so other requests and the setters go on. The endpoint
        // runs only after the release.
        m_holds.Wait();
    }
    Reply reply;
    if (fault && fault->kind == Fault::Kind::Garbage) {
        reply = {200, "<html>\x01 not json"};
    } else if (fault && fault->kind == Fault::Kind::Status && !RunsEndpoint(fault->status)) {
        // The collector gets a bare status, other paths a two-level reply with the code inside;
        // neither reaches the endpoint.
        reply =
            request.path == m_options.analyticsPath
                ? Reply{fault->status, ""}
                : TwoLevelReply(fault->status, StatusText(fault->status), Json::object(), Now());
    } else {
        // Truncated and dropped requests also run in full, so whatever the endpoint changed stays
        // changed although the client gets a broken answer.
        reply = Answer(exchange);
        // An endpoint's own refusal is kept; only a 200 takes the fault's code.
        if (fault && fault->kind == Fault::Kind::Status && reply.status == 200) {
            Recode(reply, fault->status);
        }
        if (fault && fault->kind == Fault::Kind::Truncate) {
            // A body of 101 bytes keeps 50. The length header is set from the cut body, so the
            // HTTP response is complete and only its content is broken.
            reply.body.resize(reply.body.size() / 2);
        }
    }
    response.status = reply.status;
    if (fault && fault->kind == Fault::Kind::Drop) {
        // A length of at least one byte, so there is always a body to break off.
        response.set_content_provider(
            std::max<std::size_t>(reply.body.size(), 1), "application/json",
            [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        exchange.received.status = 0;
    } else {
        response.set_content(reply.body, reply.contentType);
        if (!reply.location.empty()) {
            response.set_header("Location", reply.location);
        }
        exchange.received.status = reply.status;
    }
    // Done before the handler returns and the response is sent, so a client that has its answer
    // can already find the request in Received().
    Record(std::move(exchange.received));
}

Reply GameServer::Answer(Exchange& exchange) {
    // The collector and the files come first because their requests do not carry the payload that
    // is required below.
    if (exchange.request.path == m_options.analyticsPath) {
        return Collect(exchange);
    }
    if (exchange.request.path.starts_with(kFilesPrefix)) {
        return exchange.request.method == "GET"
                   ? ServeFile(exchange.request.path.substr(kFilesPrefix.size()))
                   : Reply{405, "", "text/plain"};
    }
    std::string error;
    std::optional<Json> payload =
        ReadPayload(exchange.request.method, exchange.request.target, exchange.request.body, error);
    if (!payload) {
        return FrontEndError(400, error);
    }
    // Stored before the request data is checked, so a request refused below still shows its
    // payload in the record.
    exchange.received.payload = *payload;
    // The exact text is kept beside the parsed form, because dumping the JSON again could change
    // spacing or key order and no longer match what was signed.
    exchange.requestData = (*payload)["request_data"].get<std::string>();
    const Json requestData = Json::parse(exchange.requestData, nullptr, false);
    if (!requestData.is_object() || !requestData.contains("args") ||
        !requestData["args"].is_object()) {
        return FrontEndError(400, "request_data is not a JSON object with args");
    }
    exchange.args = requestData["args"];
    // A missing "uri" reads as null here, so it ends as an empty string just like one of another
    // type.
    exchange.signedUrl = requestData.value("uri", Json()).is_string()
                             ? requestData["uri"].get<std::string>()
                             : std::string();
    exchange.received.args = exchange.args;
    return Route(exchange);
}

}  // namespace gameserver
