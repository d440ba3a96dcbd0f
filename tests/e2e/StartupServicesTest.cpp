/*
 * Boots the whole program, lets it run and closes it, then checks what it logged, which services
 * it registered and what it sent to a game server. RunSession is the common path: it boots over
 * the fixture's data folder, steps frames, runs an optional callback while the session is open and
 * closes it. Calling it twice in one test gives a first start and a later start over the same
 * files. The second fixture adds a local server and points the program at it through environment
 * variables, which have to be set before a session boots.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/device/AppDelegateLoudspeaker.h"
#include "core/device/DesktopPlugins.h"
#include "core/facade/Umbrella.h"
#include "engine/device/DeviceSystem.h"
#include "engine/log/Log.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/NetSystem.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"
#include "support/GameSession.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "tools/gameserver/GameServer.h"

namespace {

using engine::LogLevel;
using testing_support::GameSession;

// Puts each line on an indented line of its own, with the line break in front so that the list
// follows straight after the message it is appended to.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

// Whole runs of the program with every real service, headless on a stepped clock.
class StartupServicesTest : public ::testing::Test {
protected:
    // Boots a session over the data folder, plays a few seconds and closes it; the warning and
    // error lines it printed are checked by the caller.
    void RunSession(const std::function<void(GameSession&)>& during = {}) {
        GameSession session(m_dataFolder.Path());
        // A fatal assertion returns only from this function. The calling test goes on to its own
        // checks with the failure already recorded.
        ASSERT_TRUE(session.BootThroughSplash());
        Frames(session, 150);
        if (during) {
            during(session);
        }
        // Closing here keeps the shutdown messages inside the caller's log capture.
        session.Close();
    }

    // Frames that give the network its chance first, so that a loopback exchange ends within a
    // few frames of game time however busy the machine is.
    static void Frames(GameSession& session, int count) {
        // With any other transport the cast gives null, and the loop below just runs frames
        // without waiting.
        auto* curl =
            dynamic_cast<engine::CurlTransport*>(&engine::NetSystem::Current()->GetTransport());
        for (int frame = 0; frame < count; ++frame) {
            // Waits before each frame while transfers are open, but at most 400 times, so a
            // transfer that never ends cannot hang the test.
            for (int wait = 0; curl && curl->ActiveTransfers() != 0 && wait < 400; ++wait) {
                curl->WaitForActivity(5);
            }
            session.GetEngine().RunFrame();
        }
    }

    // Uses EXPECT for both levels, so a run that printed warnings still has its errors reported.
    static void ExpectNoWarningOrError(const engine::ScopedLogCapture& log,
                                       const std::string& run) {
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u)
            << run << " printed warnings:" << Joined(log.Lines(LogLevel::Warning));
        EXPECT_EQ(log.Count(LogLevel::Error), 0u)
            << run << " printed errors:" << Joined(log.Lines(LogLevel::Error));
    }

    // Shared by all sessions of one test, which is what makes the second run a used start; the
    // next test begins with a new folder.
    testing_support::TempFolder m_dataFolder;
};

TEST_F(StartupServicesTest, AStartWithNoServerHostPrintsNoWarningOverAFreshAndAUsedDataFolder) {
    for (const std::string run : {"the first start", "a later start"}) {
        // Created before the session so that boot messages are caught, and anew for each run so
        // that the counts of the first do not carry over.
        engine::ScopedLogCapture log;
        RunSession();
        ExpectNoWarningOrError(log, run);
    }
}

TEST_F(StartupServicesTest, EveryFacadeAccessReachesARealService) {
    RunSession([](GameSession&) {
        using QvCore::Umbrella;
        // Collected as name and result pairs so that the loop can name each facade that is not
        // registered, rather than stop at the first.
        const std::vector<std::pair<std::string, bool>> registered = {
            {"Ads", Umbrella::Ads().IsRegistered()},
            {"Analytics", Umbrella::Analytics().IsRegistered()},
            {"Attribution", Umbrella::Attribution().IsRegistered()},
            {"Audio", Umbrella::Audio().IsRegistered()},
            {"Core", Umbrella::Core().IsRegistered()},
            {"CrossPromotion", Umbrella::CrossPromotion().IsRegistered()},
            {"GDPR", Umbrella::GDPR().IsRegistered()},
            {"GameCore", Umbrella::GameCore().IsRegistered()},
            {"GameSettings", Umbrella::GameSettings().IsRegistered()},
            {"Haptics", Umbrella::Haptics().IsRegistered()},
            {"Localisation", Umbrella::Localisation().IsRegistered()},
            {"Rating", Umbrella::Rating().IsRegistered()},
            {"Server", Umbrella::Server().IsRegistered()},
        };
        for (const auto& [name, isRegistered] : registered) {
            EXPECT_TRUE(isRegistered) << name;
        }
        for (const char* name : {"DeviceSettingsManager", "QvInputController", "Haptics"}) {
            EXPECT_NE(engine::GameObject::Find(name), nullptr) << name;
        }
        // The relay step runs twice: two relays, and the memory warning heard twice.
        EXPECT_EQ(
            QvCore::Device::AppDelegateLoudspeaker::ReceivedMemoryWarningEvent().GetListenerCount(),
            2u);
    });
}

// A run against the local game server on a loopback port, trusting a test authority.
class StartupAgainstGameServerTest : public StartupServicesTest {
protected:
    // Members are built in the order they are declared, and each one here uses those above it: the
    // folder holds the certificates and database, the server needs the certificates, and the
    // variables need the running server's host setting. They are torn down in reverse, so the
    // folder goes last. Keep this order when adding members.
    testing_support::TempFolder m_serverFolder;
    gameserver::Certificates m_trusted =
        gameserver::Certificates::Make(m_serverFolder.Path(), "trusted");
    // The options take several statements to fill, so a lambda called on the spot builds the
    // server within the member initialiser.
    std::unique_ptr<gameserver::GameServer> m_game = [this] {
        gameserver::GameServerOptions options;
        options.certificates = m_trusted;
        options.database = m_serverFolder.Path() / "game.db";
        return std::make_unique<gameserver::GameServer>(std::move(options));
    }();
    testing_support::ScopedEnv m_liveHost{"CRATELOFT_SERVER_LIVE_HOST", m_game->HostSetting()};
    testing_support::ScopedEnv m_authority{"CRATELOFT_SERVER_CA", m_trusted.caFile.string()};

    std::size_t CountReceived(const std::string& method, const std::string& pathStart) const {
        std::size_t count = 0;
        for (const gameserver::ReceivedRequest& request : m_game->Received()) {
            // Matches the start of the path, so "/users" also counts requests to paths below it,
            // such as "/users/7".
            count += request.method == method && request.path.rfind(pathStart, 0) == 0 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(StartupAgainstGameServerTest, AFreshAndAUsedStartPrintNoWarningAndMakeOnePlayer) {
    for (const std::string run : {"the first start", "a later start"}) {
        engine::ScopedLogCapture log;
        RunSession();
        ExpectNoWarningOrError(log, run);
    }
    // One creation over two starts means that the later start went on with the player made by the
    // first. Settings are fetched on each start, hence at least two.
    EXPECT_EQ(CountReceived("POST", "/users"), 1u);
    EXPECT_GE(CountReceived("GET", "/games-settings"), 2u);
}

TEST_F(StartupAgainstGameServerTest, APushTokenDeliveredAfterStartUpReachesThePlayerAccount) {
    RunSession([this](GameSession& session) {
        // The cast gives null if the bridge knows the class under another type. The assertion then
        // leaves only this lambda, and RunSession still closes the session.
        auto broadcast = std::dynamic_pointer_cast<QvCore::Device::DesktopBroadcast>(
            session.GetEngine().GetSystem<engine::DeviceSystem>()->GetJavaBridge().FindClass(
                QvCore::Device::AppDelegateLoudspeaker::BROADCAST_CLASS));
        ASSERT_NE(broadcast, nullptr);
        // Told once at the first relay step and again at the second.
        EXPECT_EQ(broadcast->GetStartCount(), 2);
        broadcast->Broadcast("_BroadcastUIApplicationDidRegisterForRemoteNotificationsNotification",
                             "token-1");
        // Leaves time for the upload to finish before the session closes.
        Frames(session, 200);
    });
    bool tokenStored = false;
    for (const gameserver::ReceivedRequest& request : m_game->Received()) {
        // Searches the whole payload as text, so the check does not depend on which request or
        // field carries the token.
        tokenStored |= request.payload.dump().find("token-1") != std::string::npos;
    }
    EXPECT_TRUE(tokenStored);
}

}  // namespace
