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
        QvCore::Umbrella::Reset();
        GameServerTest::TearDown();
    }

    void StartGame() {
        QvCore::Umbrella::Reset();
        MakeServer(Hosts(), std::make_unique<QvServer::Server::ServerCache>(m_folder.Path()));
        QvCore::Umbrella::InitialiseServerUmbrella(m_server, nullptr, nullptr);
    }

    std::size_t CollectorSends() const {
        std::size_t count = 0;
        for (const ReceivedRequest& received : m_game->Received()) {
            count += received.path == "/analytics" ? 1 : 0;
        }
        return count;
    }
};

TEST_F(AnalyticsUploadTest, AnUploadUnansweredAtAPauseIsSentOnceAfterARestart) {
    enum class Cause { Held, Offline };
    struct Case {
        const char* name;
        Cause cause;
        // Sends the collector sees in all (a held send is still answered after the restart),
        // and the bodies it keeps.
        std::size_t sends;
        std::size_t kept;
    };
    const Case cases[] = {
        {"no answer before the pause", Cause::Held, 2, 2},
        {"offline", Cause::Offline, 1, 1},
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
        } else {
            m_reachability->Set(engine::NetworkReachability::NotReachable);
        }
        auto settings = std::make_shared<FirehoseProvider::Settings>();
        FirehoseProvider provider("https://" + m_game->HostSetting() + "/analytics",
                                  [settings] { return settings; });
        QvAnalytics::Analytics::SessionSchema event(
            QvAnalytics::Analytics::SessionSchema::State::STARTED);
        provider.LogEvent(event);
        Frames(4);
        Await([this, &c] { return c.cause == Cause::Held ? m_game->HeldCount() == 1 : Quiet(); });
        EXPECT_EQ(CollectorSends(), before) << "a held send is counted when it is answered";
        m_server->DoOnApplicationPause(true);

        StartGame();
        m_reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        m_game->ReleaseHeld();
        TickAndAwait(6);
        EXPECT_EQ(CollectorSends(), before + c.sends);
        EXPECT_TRUE(m_server->GetRequestQueue().empty());
        const std::vector<JsonTree> stored = m_game->Data().Uploads("analytics");
        kept += c.kept;
        ASSERT_EQ(stored.size(), kept);
        EXPECT_EQ(stored.back()["event_info_type"], "app_session");
        EXPECT_EQ(stored.back()["game_player_id"], player);
    }
}

}  // namespace
}  // namespace gameserver_test
