#include "tests/tools/gameserver/GameServerTest.h"

namespace gameserver_test {
namespace {

using testing::ElementsAre;

class FaultsTest : public GameServerTest {};

TEST_F(FaultsTest, ABrokenReplyEndsOnlyItsOwnRequestAndNothingStaysInProgress) {
    MakeServer(Hosts());
    CreatePlayer();
    struct Case {
        const char* name;
        Fault fault;
        // What the settings request hears after the first and after the second tick.
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    const Case cases[] = {
        {"truncated body", Fault::Truncate(), {"error:settings:200"}, {}},
        {"garbage body", Fault::Garbage(), {"error:settings:200"}, {}},
        // No complete answer: the request is sent again at the next tick.
        {"dropped connection", Fault::Drop(), {}, {"finished:settings"}},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        m_game->Faults().Add({"/games-settings", c.fault});
        const std::string settings =
            Queue(MakeRequest("GET", "games-settings", {{"round", round}}), "settings");
        // Another request of the same tick is answered as usual.
        Queue(MakeRequest("GET", "xpromo/query", {{"round", round}}), "other");
        m_heard = {};
        TickAndAwait();
        std::vector<std::string> expected = c.first;
        expected.push_back("finished:other");
        EXPECT_THAT(m_heard.calls, testing::UnorderedElementsAreArray(expected));
        m_heard = {};
        TickAndAwait();
        EXPECT_EQ(m_heard.calls, c.second);
        // The next tick with nothing in flight empties the queue: no entry is stuck.
        TickAndAwait();
        EXPECT_TRUE(m_server->GetRequestQueue().empty());
    }
}

TEST_F(FaultsTest, AReplyHeldPastTheTimeOutEndsTheRequestAndIsIgnoredWhenItComes) {
    MakeServer(Hosts());
    CreatePlayer();
    m_game->Faults().Add({"/games-settings", Fault::Hold()});
    const std::string held =
        Queue(MakeRequest("GET", "games-settings"), "held", /*responseTimeout=*/2.0f);
    Queue(MakeRequest("GET", "xpromo/query"), "other");
    m_heard = {};
    Frames(4);
    // The game goes on meanwhile: the other request is answered while the first is held.
    Await([this] { return m_game->HeldCount() == 1 && m_heard.calls.size() == 1; });
    EXPECT_THAT(m_heard.calls, ElementsAre("finished:other"));
    Frames(17);  // just over two seconds
    EXPECT_THAT(m_heard.calls, ElementsAre("finished:other", "error:held:-100"));
    EXPECT_EQ(StatusOf(held), QueueStatus::TIMEOUT);

    m_game->ReleaseHeld();
    Await([this] { return Quiet(); });
    EXPECT_THAT(m_heard.calls, ElementsAre("finished:other", "error:held:-100"));
    TickAndAwait();
    EXPECT_TRUE(m_server->GetRequestQueue().empty());
}

TEST_F(FaultsTest, AClientGivenAnotherAuthorityRefusesTheServerAndKeepsTrying) {
    const Certificates stranger = Certificates::Make(m_folder.Path(), "stranger");
    const std::unique_ptr<GameServer> impostor = StartServer(stranger, "impostor");
    QvServer::Server::ServerHosts hosts;
    hosts.liveHost = impostor->HostSetting();
    MakeServer(hosts);
    CreatePlayer();
    TickAndAwait(3);

    // No request got through the handshake, nothing was answered, no player was made.
    EXPECT_TRUE(impostor->Received().empty());
    EXPECT_TRUE(m_heard.calls.empty());
    EXPECT_TRUE(m_server->GetPlayerID().empty());
    ASSERT_EQ(m_server->GetRequestQueue().size(), 1u);
    EXPECT_EQ(m_server->GetRequestQueue()[0].second->status, QueueStatus::REPEAT);
}

}  // namespace
}  // namespace gameserver_test
