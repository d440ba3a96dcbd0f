#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/CoreTest.h"
#include "engine/codec/Bytes.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/NetSystem.h"
#include "engine/render/PixelImage.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/time/WallClock.h"
#include "support/TempFolder.h"
#include "tools/gameserver/GameServer.h"

namespace web_test {

// Made before the engine, whose transport reads the trusted authority when it is made.
struct WebCertificates {
    testing_support::TempFolder folder;
    gameserver::Certificates trusted = gameserver::Certificates::Make(folder.Path(), "web");
};

// A fresh engine on a stepped clock whose HTTPS transport trusts only a test authority, a local
// game server of that authority on a loopback port serving files, data and cache folders in a
// temporary folder, and a wall clock the test sets.
class WebServerTest : protected WebCertificates, public core_test::CoreTest {
protected:
    static constexpr std::int64_t kNow = 1'800'000'000'000;

    WebServerTest() {
        engine::Paths::SetDataFolder(folder / "data");
        engine::Paths::SetCacheFolder(folder / "cache");
        engine::WallClock::SetSource([this] { return m_now; });
        GetEngine().AddSystem<engine::NetSystem>(
            std::make_unique<engine::CurlTransport>(engine::CurlTransportOptions{trusted.caFile}));
        gameserver::GameServerOptions options;
        options.certificates = trusted;
        options.database = folder / "server.db";
        m_server = std::make_unique<gameserver::GameServer>(std::move(options));
    }

    void TearDown() override {
        CoreTest::TearDown();
        m_server.reset();
        engine::WallClock::SetSource({});
        engine::Paths::Reset();
    }

    // Zero-length frames, each after the network had its chance, until `done` holds (the cap
    // only ends a test that would otherwise hang).
    template <typename Predicate>
    bool Await(Predicate done) {
        SetFrameSeconds(0.0);
        bool reached = done();
        for (int round = 0; round < 20000 && !reached; ++round) {
            static_cast<engine::CurlTransport&>(engine::NetSystem::Current()->GetTransport())
                .WaitForActivity(5);
            Frames(1);
            reached = done();
        }
        SetFrameSeconds(0.02);
        EXPECT_TRUE(reached) << "the awaited outcome never came";
        return reached;
    }

    // GET requests the server answered for "/files/<path>".
    int Downloads(const std::string& path) const {
        int count = 0;
        for (const gameserver::ReceivedRequest& received : m_server->Received()) {
            count += received.path == "/files/" + path ? 1 : 0;
        }
        return count;
    }

    std::string FileUrl(const std::string& path) const { return m_server->FilesBaseUrl() + path; }

    // A PNG of one colour.
    std::string PngBytes(int width, int height) const {
        engine::PixelImage image{width, height, 4, {}};
        image.pixels.assign(static_cast<std::size_t>(width) * height * 4, 200);
        const std::filesystem::path file = folder / "picture.png";
        engine::WritePng(file, image);
        return engine::Files::ReadText(file).value_or("");
    }

    std::int64_t m_now = kNow;
    std::unique_ptr<gameserver::GameServer> m_server;
};

}  // namespace web_test
