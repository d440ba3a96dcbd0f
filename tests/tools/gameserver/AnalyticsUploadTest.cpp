/*
 * Checks that an analytics upload survives a restart when it was not answered and is not repeated
 * when it was. A restart is played by StartGame, which makes a new server client over the same
 * cache folder, so what one run saves the next can load. Events go from a provider through the
 * registered client's queue to the local game server, whose received requests and stored bodies
 * are then counted. Both tests loop over situations within one game server, so their counts grow
 * from case to case and are compared with a value taken before.
 */
#include "core/facade/Umbrella.h"
#include "server/cache/ServerCache.h"
#include "services/analytics/FirehoseProvider.h"
#include "services/analytics/SystemSchemas.h"
#include "tests/tools/gameserver/GameServerTest.h"

namespace gameserver_test {
namespace {

using QvAnalytics::Analytics::FirehoseProvider;

// The analytics upload of a run whose server client is registered with the facade, sending to
// the local game server's collector.
class AnalyticsUploadTest : public GameServerTest {
protected:
    void TearDown() override {
        // The facade is emptied before the base fixture takes down what the registered client
        // works with.
        QvCore::Umbrella::Reset();
        GameServerTest::TearDown();
    }

    // Begins a new run: the old client leaves the facade and a new one is made over the same
    // folder. That folder is what carries the player and any saved uploads across.
    void StartGame() {
        QvCore::Umbrella::Reset();
        MakeServer(Hosts(), std::make_unique<QvServer::Server::ServerCache>(m_folder.Path()));
        QvCore::Umbrella::InitialiseServerUmbrella(m_server, nullptr, nullptr);
    }

    // A GET "xpromo/query" answered 503: the queue stays paused for the rest of the run.
    void PauseQueueBy503() {
        m_game->Faults().Add({"/xpromo/query", Fault::Status(503), 1});
        Queue(MakeRequest("GET", "xpromo/query"), "listing");
        TickAndAwait();
        ASSERT_TRUE(m_server->IsQueuePaused());
    }

    // One event through an upload provider that sends every event to the collector.
    void LogUpload() {
        auto settings = std::make_shared<FirehoseProvider::Settings>();
        // The provider lives only until this function returns, while the upload is sent by later
        // ticks, so the event has to be in the client's queue by then. The path must match the one
        // CollectorSends looks for.
        FirehoseProvider provider("https://" + m_game->HostSetting() + "/analytics",
                                  [settings] { return settings; });
        QvAnalytics::Analytics::SessionSchema event(
            QvAnalytics::Analytics::SessionSchema::State::STARTED);
        provider.LogEvent(event);
    }

    // Counts over the whole life of the game server, so callers compare it with an earlier count.
    std::size_t CollectorSends() const {
        std::size_t count = 0;
        for (const ReceivedRequest& received : m_game->Received()) {
            count += received.path == "/analytics" ? 1 : 0;
        }
        return count;
    }
};

TEST_F(AnalyticsUploadTest, AnUploadUnansweredAtAPauseIsSentOnceAfterARestart) {
    enum class Cause { Held, Offline, QueuePaused };
    struct Case {
        const char* name;
        Cause cause;
        // Sends the collector sees in all (a held send is still answered after the restart),
        // and the bodies it keeps.
        std::size_t sends;
        std::size_t kept;
    };
    // In the held case the first send did reach the server, so its late answer and the resend
    // after the restart make two. In the other cases nothing left the client before the restart,
    // so there is just one.
    const Case cases[] = {
        {"no answer before the pause", Cause::Held, 2, 2},
        {"offline", Cause::Offline, 1, 1},
        {"queue paused by 503", Cause::QueuePaused, 1, 1},
    };
    StartGame();
    const std::string player = CreatePlayer();
    ASSERT_FALSE(player.empty());
    std::size_t kept = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame();
        const std::size_t before = CollectorSends();
        if (c.cause == Cause::Held) {
            m_game->Faults().Add({"/analytics", Fault::Hold(), 1});
        } else if (c.cause == Cause::Offline) {
            m_reachability->Set(engine::NetworkReachability::NotReachable);
        } else {
            PauseQueueBy503();
        }
        LogUpload();
        Frames(4);
        // A held request never becomes quiet, so that case waits until the server is holding it.
        Await([this, &c] { return c.cause == Cause::Held ? m_game->HeldCount() == 1 : Quiet(); });
        EXPECT_EQ(CollectorSends(), before) << "a held send is counted when it is answered";
        // The pause is where the unanswered upload is saved for the next run.
        m_server->DoOnApplicationPause(true);

        StartGame();
        // The connection is back before the first tick of the new run, so the loaded upload can go
        // out.
        m_reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        m_game->ReleaseHeld();
        TickAndAwait(6);
        EXPECT_EQ(CollectorSends(), before + c.sends);
        EXPECT_TRUE(m_server->GetRequestQueue().empty());
        const std::vector<JsonTree> stored = m_game->Data().Uploads("analytics");
        // Stored bodies add up over the cases: 2, then 3, then 4.
        kept += c.kept;
        ASSERT_EQ(stored.size(), kept);
        EXPECT_EQ(stored.back()["event_info_type"], "app_session");
        EXPECT_EQ(stored.back()["game_player_id"], player);
    }
}

TEST_F(AnalyticsUploadTest, AnAnsweredUploadIsNotSentAgainAfterARestart) {
    enum class Situation { Running, AnsweredAsTheQueuePauses, SentFromDiskInARunWithoutPause };
    const std::pair<const char*, Situation> cases[] = {
        {"queue running", Situation::Running},
        {"answered as a 503 pauses the queue", Situation::AnsweredAsTheQueuePauses},
        {"sent from disk, the run then ends without a pause",
         Situation::SentFromDiskInARunWithoutPause},
    };
    StartGame();
    ASSERT_FALSE(CreatePlayer().empty());
    for (const auto& [name, situation] : cases) {
        SCOPED_TRACE(name);
        StartGame();
        const std::size_t before = CollectorSends();
        if (situation == Situation::AnsweredAsTheQueuePauses) {
            // Sent in the upload's tick: its 503 pauses the queue as the upload is answered.
            m_game->Faults().Add({"/xpromo/query", Fault::Status(503), 1});
            // Queued ahead of the upload so that both go out in the same tick.
            Queue(MakeRequest("GET", "xpromo/query"), "listing");
        }
        if (situation == Situation::SentFromDiskInARunWithoutPause) {
            m_reachability->Set(engine::NetworkReachability::NotReachable);
            LogUpload();
            Frames(4);
            // Saves the upload while offline, so that the run started next has to send it from
            // disk.
            m_server->DoOnApplicationPause(true);
            StartGame();
            m_reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        } else {
            LogUpload();
        }
        TickAndAwait();
        ASSERT_EQ(CollectorSends(), before + 1);
        // Confirms that the case really set up its situation: only the one with the 503 may have a
        // paused queue.
        ASSERT_EQ(m_server->IsQueuePaused(), situation == Situation::AnsweredAsTheQueuePauses);
        TickAndAwait();
        // The run that sent from disk ends without this call, so nothing is saved at its end. The
        // saved copy must already have been dropped when the answer came, or the next run would
        // send it again.
        if (situation != Situation::SentFromDiskInARunWithoutPause) {
            m_server->DoOnApplicationPause(true);
        }

        StartGame();
        TickAndAwait(6);
        // Still one send after a restart and six ticks, so the answered upload was not loaded
        // again.
        EXPECT_EQ(CollectorSends(), before + 1);
        EXPECT_TRUE(m_server->GetRequestQueue().empty());
    }
}

}  // namespace
}  // namespace gameserver_test
