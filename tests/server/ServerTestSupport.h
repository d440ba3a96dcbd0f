/*
 * Runs a real server client against a scripted network and a clock that moves only when told to,
 * so tests can step through requests without waiting. A test builds the client with MakeServer or
 * MakeServerWithPlayer, hands it requests through Queue and moves it on with Tick. The requesters'
 * callbacks write into one shared record, which the test then compares. Preferences and secrets
 * sit in a temporary folder that outlives each client, so making a second client in one test acts
 * like a restart. Queue, ItemOf and StatusOf dereference the client and need it to be made first.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/codec/JsonTree.h"
#include "engine/codec/UrlEscape.h"
#include "engine/device/DeviceSystem.h"
#include "engine/net/NetSystem.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/ProtectedStorage.h"
#include "engine/time/WallClock.h"
#include "server/Request.h"
#include "server/ResponseObjectHandler.h"
#include "server/Server.h"
#include "server/ServerJson.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace server_test {

using engine::JsonTree;
using QvServer::Server::QueueStatus;
using QvServer::Server::Request;
using QvServer::Server::ResponseObjectHandler;
using QvServer::Server::Server;
using QvServer::Server::ServerHosts;

// The two hosts differ only in their port, so the URL of a sent request shows which one was
// chosen.
inline ServerHosts LoopbackHosts() {
    ServerHosts hosts;
    hosts.liveHost = "127.0.0.1:9443";
    hosts.testHost = "127.0.0.1:9444";
    return hosts;
}

// The game server's two-level reply: "response" holds the inner JSON as text.
inline std::string TwoLevelReply(int code, JsonTree resources = JsonTree::object(),
                                 std::optional<std::int64_t> time = std::nullopt,
                                 std::string message = "") {
    // Dumping the inner tree makes "response" a JSON string, not an object, so a reader has to
    // parse twice: once for the outer table and once for that text.
    JsonTree inner = {{"status", {{"code", code}, {"message", message}}},
                      {"resources", std::move(resources)}};
    // Without a time the key is left out altogether; it is not written as null.
    if (time) {
        inner["time"] = *time;
    }
    return QvServer::Server::WriteServerJson(JsonTree{{"response", inner.dump()}});
}

// The authentication payload of a sent request, as the server reads it: from the query of a
// GET, else from the JSON body.
inline JsonTree SentPayload(const engine::HttpRequest& sent) {
    // A GET without a '?' falls through to the body as well, so such a request must carry one.
    const std::size_t query = sent.url.find('?');
    if (sent.method != "GET" || query == std::string::npos) {
        return JsonTree::parse(sent.body.value());
    }
    JsonTree payload = JsonTree::object();
    std::string_view rest = std::string_view(sent.url).substr(query + 1);
    // Splits before unescaping, so an escaped '&' or '=' inside a value can't cut it. For
    // "a=1&b=x+y" the first pass stores a as "1" and leaves "b=x+y"; the second finds no '&',
    // stores b as "x y" and empties the rest. Every value comes back as a string, numbers
    // included, and a repeated name keeps its last value.
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        const std::size_t equals = pair.find('=');
        const auto unescape = [](std::string_view text) {
            return engine::UrlUnescape(text, engine::UrlEscapeStyle::PlusForSpace).Value();
        };
        payload[unescape(pair.substr(0, equals))] = unescape(pair.substr(equals + 1));
        // The last pair needs its own branch: npos + 1 wraps to 0, which would start the same text
        // again and never end.
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    }
    return payload;
}

// What the requesters heard, in order: "finished:<who>", "finished-null:<who>", "cache:<who>"
// or "error:<who>:<code>".
struct Heard {
    // The callbacks made here capture this object's address, so it must stay in place for as long
    // as a server may still call them.
    std::vector<std::string> calls;
    std::vector<JsonTree> errors;

    QvCore::Services::ServerReplyCallback Finished(std::string who) {
        // A null view is recorded under its own word, so a test can tell a finish without a reply
        // object from a normal one.
        return [this, who](ResponseObjectHandler* view) {
            calls.push_back((view ? "finished:" : "finished-null:") + who);
        };
    }
    QvCore::Services::ServerReplyCallback Cache(std::string who) {
        return [this, who](ResponseObjectHandler*) { calls.push_back("cache:" + who); };
    }
    QvCore::Services::ServerErrorCallback Error(std::string who) {
        return [this, who](const JsonTree& error) {
            // The code is written as JSON text: a number 401 gives "error:r:401" for requester
            // "r", and an error without a code ends in "null".
            calls.push_back("error:" + who + ":" + error.value("code", JsonTree()).dump());
            errors.push_back(error);
        };
    }
};

// A server on a stepped clock (frames of 1/8 s, so a tick is four frames) with its preferences
// and secrets in a temporary folder, a scripted network and a scripted transport (or the one
// given).
class ServerTest : public testing_support::EngineTest {
protected:
    // 0.125 is exact in binary, so four frames add up to exactly 0.5 with no rounding drift across
    // many ticks.
    static constexpr double kFrame = 0.125;
    // Where the wall clock starts. Frames don't move it; a test does so by adding to m_now.
    static constexpr std::int64_t kNow = 1'800'000'000'000;

    explicit ServerTest(std::unique_ptr<engine::HttpTransport> transport =
                            std::make_unique<engine::ScriptedTransport>())
        : EngineTest(kFrame) {
        // Preferences and the wall clock are global, so they are pointed at this fixture before a
        // server can read them, and TearDown has to release them.
        engine::Preferences::Bind(&m_preferences);
        engine::WallClock::SetSource([this] { return m_now; });
        auto reachability = std::make_unique<engine::ScriptedReachability>();
        // The raw pointers to the reachability and the transport are taken before ownership moves
        // into the engine's systems; afterwards the unique pointers are empty.
        m_reachability = reachability.get();
        GetEngine().AddSystem<engine::DeviceSystem>(engine::DetectDesktopDeviceInfo(),
                                                    std::move(reachability));
        // Null when the given transport is of another kind, so tests that pass their own must not
        // use m_transport.
        m_transport = dynamic_cast<engine::ScriptedTransport*>(transport.get());
        GetEngine().AddSystem<engine::NetSystem>(std::move(transport),
                                                 std::make_unique<engine::RecordingUrlOpener>());
    }

    // The server goes first, while the engine's systems, the preferences and the clock still
    // exist. The two global bindings go last but before the fixture's members die, since they
    // point into this object.
    void TearDown() override {
        m_server.reset();
        EngineTest::TearDown();
        engine::Preferences::Unbind();
        engine::WallClock::SetSource({});
    }

    Server& MakeServer(ServerHosts hosts = LoopbackHosts(),
                       std::unique_ptr<QvServer::Server::IServerCache> cache = nullptr) {
        // Lets go of the old server before the new one opens the same secrets file. References
        // returned by earlier calls are no longer valid after this.
        m_server.reset();
        m_server = std::make_shared<Server>(
            std::move(hosts), std::make_unique<engine::ProtectedStorage>(SecretsFile()),
            std::move(cache));
        m_server->Initialise(nullptr);
        return *m_server;
    }

    // A server whose player exists: id "p1" and creation key "secret-key".
    Server& MakeServerWithPlayer(ServerHosts hosts = LoopbackHosts()) {
        // Both values must be stored before the server is made, since it gets its own storage
        // object and shares only the file path with the one written here.
        engine::Preferences::SetString("authPlayerId", "p1");
        engine::ProtectedStorage(SecretsFile()).SetString("authCreationKey", kCreationKey);
        return MakeServer(std::move(hosts));
    }

    static std::shared_ptr<Request> MakeRequest(std::string method, std::string endpoint,
                                                JsonTree args = JsonTree::object()) {
        auto request = std::make_shared<Request>();
        request->method = std::move(method);
        request->endpoint = std::move(endpoint);
        request->requestData.args = std::move(args);
        return request;
    }

    // Every request goes into the same group with a cache timeout of 0, and the name in who marks
    // all three callbacks. The returned key is what ItemOf and StatusOf look up.
    std::string Queue(std::shared_ptr<Request> request, const std::string& who,
                      float responseTimeout = -1.0f) {
        return m_server->QueueRequest(std::move(request), "group", m_heard.Error(who),
                                      m_heard.Finished(who), m_heard.Cache(who), 0,
                                      responseTimeout);
    }

    // One tick of the queue (0.5 s), then every answer that fell due is handled to its end.
    void Tick(int count = 1) {
        // Settling inside the loop means the answers of one tick are handled before the next
        // begins, so Tick(3) is the same as three single ticks.
        for (int i = 0; i < count; ++i) {
            Frames(4);
            Settle();
        }
    }

    // Frames that take no time until no answered entry is still being decoded: the worker
    // threads finish without the clock moving (they are waited for, never slept on).
    void Settle() {
        // With frames of zero length, the number of frames a slow decoder needs can't bring on a
        // further tick or a timeout.
        SetFrameSeconds(0.0);
        Frames(1);
        // The bound keeps a decode that never ends from hanging the run; when it is reached the
        // loop just stops and the test's own expectations decide.
        for (int frame = 0; frame < 100000 && Decoding(); ++frame) {
            std::this_thread::yield();
            Frames(1);
        }
        SetFrameSeconds(kFrame);
    }

    // Null when no entry has this key. The shared pointer keeps the item readable even after it
    // has left the queue.
    std::shared_ptr<QvServer::Server::QueueItem> ItemOf(const std::string& key) const {
        for (const auto& [existing, item] : m_server->GetRequestQueue()) {
            if (existing == key) {
                return item;
            }
        }
        return nullptr;
    }

    // An empty result means that the key is not in the queue, which no status value could express.
    std::optional<QueueStatus> StatusOf(const std::string& key) const {
        for (const auto& [existing, item] : m_server->GetRequestQueue()) {
            if (existing == key) {
                return item->status;
            }
        }
        return std::nullopt;
    }

    std::filesystem::path SecretsFile() const { return m_folder / "protected.json"; }

    static constexpr const char* kCreationKey = "secret-key";

    // The folder is declared before the preferences because their path is built from it;
    // destruction runs in reverse, so the store closes before the folder goes.
    testing_support::TempFolder m_folder;
    engine::PreferencesStore m_preferences{m_folder / "preferences.db"};
    std::int64_t m_now = kNow;
    // Neither this pointer nor m_transport owns its object; the engine's systems do.
    engine::ScriptedReachability* m_reachability = nullptr;
    engine::ScriptedTransport* m_transport = nullptr;
    std::shared_ptr<Server> m_server;
    Heard m_heard;

    // Some answered entry is still being decoded.
    bool Decoding() const {
        // An entry in progress is either still with the transport or already answered and being
        // decoded, so any surplus over the active transfers is decoding. With two entries in
        // progress and one active transfer, 2 > 1 says yes; once the decoded one changes status, 1
        // > 1 says no.
        if (!m_server) {
            return false;
        }
        std::size_t inProgress = 0;
        for (const auto& [key, item] : m_server->GetRequestQueue()) {
            inProgress += item->status == QueueStatus::IN_PROGRESS ? 1 : 0;
        }
        return inProgress > engine::NetSystem::Current()->GetTransport().ActiveTransfers();
    }
};

}  // namespace server_test
