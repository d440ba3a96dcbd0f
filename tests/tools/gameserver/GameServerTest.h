#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/net/CurlTransport.h"
#include "server/ServerTestSupport.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver_test {

using gameserver::Certificates;
using gameserver::Fault;
using gameserver::FaultRule;
using gameserver::GameServer;
using gameserver::ReceivedRequest;
using server_test::JsonTree;
using server_test::QueueStatus;
using server_test::Request;

// Made before the client's transport, which reads the trusted authority when it is made.
struct CertificateFolder {
    testing_support::TempFolder certificateFolder;
    Certificates trusted = Certificates::Make(certificateFolder.Path(), "trusted");
};

// The real server client on a stepped clock, talking HTTPS through libcurl to a local game
// server on a loopback port that trusts only the test authority. Frames that wait for the
// network take no time: the clock moves only where a test steps it.
class GameServerTest : protected CertificateFolder, public server_test::ServerTest {
protected:
    GameServerTest()
        : ServerTest(std::make_unique<engine::CurlTransport>(
              engine::CurlTransportOptions{trusted.caFile})) {
        m_game = StartServer(trusted, "live");
    }

    void TearDown() override {
        ServerTest::TearDown();
        m_game.reset();
    }

    // A game server with its own database, answering on the server clock.
    std::unique_ptr<GameServer> StartServer(const Certificates& certificates,
                                            const std::string& name) {
        gameserver::GameServerOptions options;
        options.certificates = certificates;
        options.database = m_folder / (name + ".db");
        options.clock = [this] { return m_serverNow.load(); };
        return std::make_unique<GameServer>(std::move(options));
    }

    // Live and test hosts on the game server (or the ones given).
    QvServer::Server::ServerHosts Hosts(std::string testHost = "") const {
        QvServer::Server::ServerHosts hosts;
        hosts.liveHost = m_game->HostSetting();
        hosts.testHost = testHost.empty() ? m_game->HostSetting() : std::move(testHost);
        return hosts;
    }

    // Zero-length frames, each after the network had its chance, until `done` holds (the cap
    // only ends a test that would otherwise hang, on however busy a machine).
    template <typename Predicate>
    bool Await(Predicate done) {
        SetFrameSeconds(0.0);
        bool reached = done();
        for (int round = 0; round < 40000 && !reached; ++round) {
            Curl().WaitForActivity(5);
            Frames(1);
            reached = done();
        }
        SetFrameSeconds(kFrame);
        EXPECT_TRUE(reached) << "the exchange did not end";
        return reached;
    }

    // Every transfer has ended and every reply is handled.
    bool Quiet() const {
        return engine::NetSystem::Current()->GetTransport().ActiveTransfers() == 0 && !Decoding();
    }

    // `count` queue ticks, each followed by the exchanges it started, to their end.
    void TickAndAwait(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Frames(4);
            Await([this] { return Quiet(); });
        }
    }

    // The client creates its player on the game server (a forced, unsigned POST "users") and
    // keeps its credentials; returns the player id.
    std::string CreatePlayer() {
        auto request = MakeRequest("POST", "users");
        request->forceDoRequest = true;
        request->unAuthPayload = {{"locale", "en_GB"}, {"vendor_id", "vendor-1"}};
        m_server->QueueRequest(
            request, "", m_heard.Error("create"),
            [this](QvServer::Server::ResponseObjectHandler* view) {
                m_heard.calls.push_back("finished:create");
                m_server->SaveNewPlayerCreatedAuthDetails(*view);
            },
            {}, 0, -1);
        TickAndAwait();
        return m_server->GetPlayerID();
    }

    std::size_t ReceivedCount() const { return m_game->Received().size(); }

    engine::CurlTransport& Curl() const {
        return static_cast<engine::CurlTransport&>(engine::NetSystem::Current()->GetTransport());
    }

    std::atomic<std::int64_t> m_serverNow{kNow};
    std::unique_ptr<GameServer> m_game;
};

}  // namespace gameserver_test
