#include "server/cache/ServerCache.h"
#include "tests/tools/gameserver/GameServerTest.h"

namespace gameserver_test {
namespace {

// Requests the game keeps for retry from disk: a consent upload to the game server and an
// analytics upload to the collector.
class RestartTest : public GameServerTest {
protected:
    // A run of the game: a client with the server cache in the data folder.
    void StartGame() {
        MakeServer(Hosts(), std::make_unique<QvServer::Server::ServerCache>(m_folder.Path()));
    }

    std::shared_ptr<Request> ConsentUpload() const {
        auto request = MakeRequest("PUT", "gdpr",
                                   {{"consent_list",
                                     {{{"consent_id", "device_constent"},
                                       {"status", "consented"},
                                       {"device_time", kNow}}}}});
        request->action = "consent";
        request->retryRequestFromDisk = true;
        request->ignoreFrozenRequestsFlag = true;
        return request;
    }

    std::shared_ptr<Request> AnalyticsUpload() const {
        auto request = MakeRequest("POST", "");
        request->urlOverride = "https://" + m_game->HostSetting() + "/analytics";
        request->requestData.argsString = R"({"event":"kept"})";
        request->forceDoRequest = true;
        request->retryRequestFromDisk = true;
        request->ignoreFrozenRequestsFlag = true;
        return request;
    }

    std::size_t ReceivedAt(const std::string& path) const {
        std::size_t count = 0;
        for (const ReceivedRequest& received : m_game->Received()) {
            count += received.path == path ? 1 : 0;
        }
        return count;
    }
};

TEST_F(RestartTest, AConsentUploadLeftUnansweredByAnyFaultIsSentOnceAfterARestart) {
    struct Case {
        const char* name;
        Fault fault;
        int faultyAnswers;
        // Sends the server sees in all: the faulty ones, then one after the restart when the
        // upload was still unanswered (an error answer ends it).
        std::size_t sends;
    };
    const Case cases[] = {
        {"held past the end of the run", Fault::Hold(), 1, 2},
        // The pause sends waiting entries at once: that send is dropped too.
        {"dropped connection", Fault::Drop(), 2, 3},
        {"maintenance", Fault::Status(503), 1, 2},
        {"soft maintenance", Fault::Status(428), 1, 2},
        {"locked", Fault::Status(423), 1, 2},
        {"update required", Fault::Status(426), 1, 2},
        {"truncated answer", Fault::Truncate(), 1, 1},
        {"garbage answer", Fault::Garbage(), 1, 1},
    };
    StartGame();
    const std::string player = CreatePlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame();
        m_game->Faults().Add({"/gdpr", c.fault, c.faultyAnswers});
        const std::size_t before = ReceivedAt("/gdpr/consent");
        Queue(ConsentUpload(), "consent");
        Frames(4);
        Await([this, &c] {
            return c.fault.kind == Fault::Kind::Hold ? m_game->HeldCount() == 1 : Quiet();
        });
        m_server->DoOnApplicationPause(true);

        StartGame();
        m_game->ReleaseHeld();
        TickAndAwait(6);
        EXPECT_EQ(ReceivedAt("/gdpr/consent"), before + c.sends);
        EXPECT_TRUE(m_server->GetRequestQueue().empty());
    }
    EXPECT_EQ(m_game->Data().Consents(player).size(), 1u);
}

TEST_F(RestartTest, UnansweredRetryRequestsSurviveARestartAndAreSentOnce) {
    StartGame();
    const std::string player = CreatePlayer();
    ASSERT_FALSE(player.empty());
    m_game->Faults().Add({"", Fault::Hold(), 3});
    const std::string consentKey = Queue(ConsentUpload(), "consent");
    Queue(AnalyticsUpload(), "analytics");
    // Not kept for retry: lost with the run.
    Queue(MakeRequest("GET", "xpromo/query"), "listing");
    Frames(4);
    Await([this] { return m_game->HeldCount() == 3; });
    const std::string hash = ItemOf(consentKey)->request->requestHash;
    m_server->DoOnApplicationPause(true);

    StartGame();  // the game was killed while the three were unanswered
    m_game->ReleaseHeld();
    TickAndAwait(6);

    EXPECT_EQ(ReceivedAt("/gdpr/consent"), 2u);
    EXPECT_EQ(ReceivedAt("/analytics"), 2u);
    EXPECT_EQ(ReceivedAt("/xpromo/query"), 1u);
    for (const ReceivedRequest& received : m_game->Received()) {
        if (received.path == "/gdpr/consent") {
            EXPECT_EQ(received.signature, ReceivedRequest::Signature::Valid);
            EXPECT_EQ(received.payload["request_data_hash"], hash);
        }
    }
    EXPECT_EQ(m_game->Data().Consents(player).size(), 1u);
    EXPECT_EQ(m_game->Data().Uploads("analytics").size(), 2u);
    EXPECT_TRUE(m_server->GetRequestQueue().empty());
}

}  // namespace
}  // namespace gameserver_test
