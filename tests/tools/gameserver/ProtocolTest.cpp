/*
 * Pins down what the real server client and the local game server agree on: the clock and key in a
 * reply, the freeze flag, error codes, the analytics body and lasting player keys. Each test makes
 * a client, queues requests and lets TickAndAwait carry them to the server and back. Outcomes
 * gather in m_heard as "finished:name" or "error:name:code", while the server's side is read from
 * m_game.
 */
#include "tests/tools/gameserver/GameServerTest.h"

namespace gameserver_test {
namespace {

using testing::ElementsAre;

class ProtocolTest : public GameServerTest {
protected:
    // An analytics upload as the game sends it: a forced POST of the raw body to the
    // collector's full address, kept for retry, without the authentication payload.
    std::shared_ptr<Request> AnalyticsUpload(std::string body) const {
        auto request = MakeRequest("POST", "");
        request->urlOverride = "https://" + m_game->HostSetting() + "/analytics";
        // The body goes in as it stands, with no JSON check, which the malformed upload cases rely
        // on.
        request->requestData.argsString = std::move(body);
        request->forceDoRequest = true;
        request->retryRequestFromDisk = true;
        request->ignoreFrozenRequestsFlag = true;
        return request;
    }
};

TEST_F(ProtocolTest, TheTwoLevelReplyGivesTheClientTheServersClockAndTheCreationKey) {
    // Only the server's clock moves, and before the first reply: the client is still at kNow, so
    // the offset is (kNow + 5000) - kNow = 5000 milliseconds.
    m_serverNow = kNow + 5000;
    MakeServer(Hosts());
    const std::string player = CreatePlayer();
    ASSERT_FALSE(player.empty());
    EXPECT_EQ(m_server->GetUTCOffset(), 5000);
    EXPECT_EQ(m_server->GetServerAdjustedEpochTimeMills(), kNow + 5000);
    EXPECT_EQ(m_server->GetAuthPlayer().GetAuthCreationKey(),
              m_game->Data().FindPlayer(player)->creationKey);
}

TEST_F(ProtocolTest, FreezeRequestsInTheExtraDataFreezesTheClientUntilAReplyWithoutIt) {
    MakeServer(Hosts());
    const std::string player = CreatePlayer();
    // Set after the player exists, so that the creation reply does not already freeze the client.
    m_game->SetFreezeRequests(true);
    Queue(MakeRequest("GET", "games-settings"), "settings");
    TickAndAwait();
    // The freezing reply reaches no ordinary requester, and later ones are not sent.
    EXPECT_THAT(m_heard.calls, ElementsAre("finished:create"));
    EXPECT_TRUE(m_server->GetRequestsFrozen());
    const std::size_t sent = ReceivedCount();
    Queue(MakeRequest("GET", "xpromo/query"), "frozen");
    TickAndAwait();
    EXPECT_EQ(ReceivedCount(), sent);

    m_game->SetFreezeRequests(false);
    auto fetch = MakeRequest("GET", "users", {{"player_ids", {player}}});
    fetch->uriObject = player;
    // Without this flag the fetch would be held back like "frozen" above, and no reply could come
    // to lift the freeze.
    fetch->ignoreFrozenRequestsFlag = true;
    Queue(fetch, "fetch");
    TickAndAwait();
    EXPECT_THAT(m_heard.calls, ElementsAre("finished:create", "finished:fetch"));
    EXPECT_FALSE(m_server->GetRequestsFrozen());
}

TEST_F(ProtocolTest, FrontEndErrorsOfTheServerReachTheErrorCallbacks) {
    MakeServer(Hosts());
    CreatePlayer();
    Queue(MakeRequest("GET", "nowhere"), "unknown");
    TickAndAwait();
    // GET is served at this path, so the wrong method gives 405 and not the 404 of an unknown
    // path. A tick for each request keeps the order of the errors fixed.
    Queue(MakeRequest("POST", "games-settings"), "wrong-method");
    TickAndAwait();
    EXPECT_THAT(m_heard.calls,
                ElementsAre("finished:create", "error:unknown:404", "error:wrong-method:405"));
    EXPECT_EQ(m_heard.errors[0]["status"], "No endpoint at /nowhere");
}

TEST_F(ProtocolTest, TheCollectorRecordsEachEventOfAnUploadBodyOnItsOwn) {
    MakeServer(Hosts());
    struct Case {
        const char* name;
        std::string body;
        std::optional<Fault> fault;
        std::string heard;
        std::size_t recorded;
    };
    // An upload is kept whole or not at all: in the two malformed bodies the first event is good,
    // yet nothing is recorded.
    const Case cases[] = {
        {"events back to back", R"({"event":"a","n":1}{"event":"b","list":[1,{"x":"}{"}]})",
         std::nullopt, "finished-null:upload", 2},
        {"not only objects", R"({"event":"c"}[1])", std::nullopt, "error:upload:400", 0},
        {"a cut event", R"({"event":"d"}{"event":)", std::nullopt, "error:upload:400", 0},
        {"a server error", R"({"event":"e"})", Fault::Status(500), "error:upload:500", 0},
        // The server kept the event and its answer was lost: the client fails the upload with
        // code 0 (an upload to a full address is not repeated).
        {"a dropped connection", R"({"event":"f"})", Fault::Drop(), "error:upload:0", 1},
    };
    // Running total, as the server's uploads are not cleared between cases: 2 + 0 + 0 + 0 + 1 = 3.
    std::size_t recorded = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault) {
            m_game->Faults().Add({"/analytics", *c.fault});
        }
        m_heard = {};
        Queue(AnalyticsUpload(c.body), "upload");
        TickAndAwait();
        EXPECT_THAT(m_heard.calls, ElementsAre(c.heard));
        recorded += c.recorded;
        EXPECT_EQ(m_game->Data().Uploads("analytics").size(), recorded);
    }
    const std::vector<gameserver::Json> events = m_game->Data().Uploads("analytics");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], gameserver::Json::parse(R"({"event":"a","n":1})"));
    // Braces inside a string must not be taken for the border between two events.
    EXPECT_EQ(events[1]["list"][1]["x"], "}{");
    EXPECT_EQ(events[2], gameserver::Json::parse(R"({"event":"f"})"));
    // A URL-override error carries only its code.
    EXPECT_EQ(m_heard.errors.back(), JsonTree({{"code", 0}}));
}

TEST_F(ProtocolTest, ARestartedServerKnowsItsPlayersAndTheirKeys) {
    MakeServer(Hosts());
    const std::string player = CreatePlayer();
    // The same name gives the same database file, live.db, so the new server finds the player
    // there. The client is made again afterwards because Hosts() reads the address of the server
    // now in m_game.
    m_game = StartServer(trusted, "live");
    MakeServer(Hosts());
    auto fetch = MakeRequest("GET", "users", {{"player_ids", {player}}});
    fetch->uriObject = player;
    Queue(fetch, "fetch");
    TickAndAwait();
    EXPECT_THAT(m_heard.calls, ElementsAre("finished:create", "finished:fetch"));
    // A valid signature means the new server checked the request with the key its predecessor had
    // stored.
    EXPECT_EQ(m_game->Received().back().signature, ReceivedRequest::Signature::Valid);
}

}  // namespace
}  // namespace gameserver_test
