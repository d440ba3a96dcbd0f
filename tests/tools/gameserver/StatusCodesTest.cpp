/*
 * These tests make the local server answer with chosen HTTP status codes and check what the
 * client's queue does with each. A fault is added for a path, a request is queued and ticked, and
 * the outcome is read from the callbacks in m_heard, the status of the queue entry and the number
 * of requests received. Codes fall into groups: those that end the entry as finished or as an
 * error, those that pause the queue for a time, one that moves a client without a player to
 * another host, and those that stop the queue until a new client is made.
 */
#include "engine/storage/Preferences.h"
#include "tests/tools/gameserver/GameServerTest.h"

namespace gameserver_test {
namespace {

using testing::ElementsAre;

class StatusCodesTest : public GameServerTest {
protected:
    // A settings request whose arguments name the case, so no two cases share a queue entry.
    std::string QueueSettings(const std::string& who, int caseNumber) {
        return Queue(MakeRequest("GET", "games-settings", {{"case", caseNumber}}), who);
    }
};

TEST_F(StatusCodesTest, EveryAnsweredCodeReachesTheFinishedOrTheErrorCallbacks) {
    MakeServer(Hosts());
    CreatePlayer();
    struct Case {
        int code;
        bool finished;
    };
    // Not all 2xx codes count as finished: 204 is reported as an error, while 205 is a success.
    const Case cases[] = {{200, true},  {201, true},  {203, true},  {205, true},  {204, false},
                          {400, false}, {401, false}, {403, false}, {404, false}, {409, false},
                          {418, false}, {424, false}, {500, false}, {502, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        m_game->Faults().Add({"/games-settings", Fault::Status(c.code)});
        // Clearing what was heard lets ElementsAre match this case's single call exactly.
        m_heard = {};
        const std::string key = QueueSettings("settings", c.code);
        TickAndAwait();
        if (c.finished) {
            EXPECT_THAT(m_heard.calls, ElementsAre("finished:settings"));
            EXPECT_EQ(StatusOf(key), QueueStatus::FINISHED);
        } else {
            EXPECT_THAT(m_heard.calls, ElementsAre("error:settings:" + std::to_string(c.code)));
            ASSERT_EQ(m_heard.errors.size(), 1u);
            EXPECT_EQ(m_heard.errors[0]["status"], gameserver::StatusText(c.code));
            EXPECT_TRUE(m_heard.errors[0].contains("resources"));
            EXPECT_EQ(StatusOf(key), QueueStatus::ERROR);
        }
    }
    // None of the codes in the table may leave the queue paused; a pause would also have held up
    // the cases after it.
    EXPECT_FALSE(m_server->IsQueuePaused());
}

TEST_F(StatusCodesTest, ProcessingAndARedirectWithAPlayerPauseTheQueueForThirtySeconds) {
    MakeServer(Hosts());
    CreatePlayer();
    for (const int code : {202, 421}) {
        SCOPED_TRACE(code);
        m_game->Faults().Add({"/games-settings", Fault::Status(code)});
        m_heard = {};
        // Counted before queuing, so sent + 1 is the first attempt and sent + 2 is the repeat
        // after the pause.
        const std::size_t sent = ReceivedCount();
        QueueSettings("settings", code);
        TickAndAwait();
        // While the queue waits, neither callback is called. The caller hears one "finished", and
        // that comes from the repeated request.
        EXPECT_TRUE(m_heard.calls.empty());
        EXPECT_TRUE(m_server->IsQueuePaused());
        // 29 s later nothing more has gone out; soon after 30 s the request is sent again.
        TickAndAwait(58);
        EXPECT_EQ(ReceivedCount(), sent + 1);
        // The 58 ticks above stand for 29 s, half a second each, so four more reach 31 s and pass
        // the thirty-second mark.
        TickAndAwait(4);
        EXPECT_EQ(ReceivedCount(), sent + 2);
        EXPECT_THAT(m_heard.calls, ElementsAre("finished:settings"));
    }
}

TEST_F(StatusCodesTest, ARedirectBeforeThePlayerExistsMovesTheClientToTheTestHost) {
    const std::unique_ptr<GameServer> testServer = StartServer(trusted, "test");
    MakeServer(Hosts(testServer->HostSetting()));
    // The redirect is set on the first server alone, so the creation succeeds once the client
    // turns to the test server.
    m_game->Faults().Add({"/users", Fault::Status(421)});
    CreatePlayer();
    // The first attempt ends without a player; the ticks that follow send the creation again, now
    // to the other host.
    EXPECT_TRUE(m_server->GetPlayerID().empty());
    TickAndAwait();

    EXPECT_THAT(m_heard.calls, ElementsAre("finished:create"));
    EXPECT_EQ(m_server->GetEnvironment(), QvServer::Server::ServerEnviromentID::UAT);
    // The change of environment is stored in the preferences too, not just held by the running
    // client.
    EXPECT_EQ(engine::Preferences::GetInt("currentServerEnviroment"), 2);
    // One request each: the first server is not asked again after its redirect, and the test
    // server gets the creation once.
    EXPECT_EQ(ReceivedCount(), 1u);
    ASSERT_EQ(testServer->Received().size(), 1u);
    EXPECT_TRUE(testServer->Data().FindPlayer(m_server->GetPlayerID()));
}

TEST_F(StatusCodesTest, MaintenanceLockedAndUpdateRequiredPauseTheQueueForTheRun) {
    MakeServer(Hosts());
    CreatePlayer();
    struct Case {
        int code;
        std::vector<std::string> heard;
        QueueStatus entry;
    };
    // All four codes stop the queue, but 423 and 426 also tell the caller and close the entry as
    // an error, while 428 and 503 stay silent and leave the entry to be repeated.
    const Case cases[] = {
        {423, {"error:settings:423"}, QueueStatus::ERROR},
        {426, {"error:settings:426"}, QueueStatus::ERROR},
        {428, {}, QueueStatus::REPEAT},
        {503, {}, QueueStatus::REPEAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The pause lasts as long as the client does, so without a new one the second case could
        // not send its request.
        MakeServer(Hosts());  // a new run of the game
        m_heard = {};
        m_game->Faults().Add({"/games-settings", Fault::Status(c.code)});
        const std::string key = QueueSettings("settings", c.code);
        TickAndAwait();
        EXPECT_EQ(m_heard.calls, c.heard);
        EXPECT_EQ(StatusOf(key), c.entry);
        // Nothing more goes out in this run, whatever is queued.
        const std::size_t sent = ReceivedCount();
        // This path has no fault set, so the pause alone can be what keeps the request from going
        // out.
        Queue(MakeRequest("GET", "xpromo/query"), "later");
        // At half a second a tick this is 40 s, longer than the thirty-second pause of the codes
        // 202 and 421.
        TickAndAwait(80);
        EXPECT_EQ(ReceivedCount(), sent);
        EXPECT_TRUE(m_server->IsQueuePaused());
    }
    // The next run sends again.
    MakeServer(Hosts());
    m_heard = {};
    Queue(MakeRequest("GET", "xpromo/query"), "next-run");
    TickAndAwait();
    EXPECT_THAT(m_heard.calls, ElementsAre("finished:next-run"));
}

}  // namespace
}  // namespace gameserver_test
