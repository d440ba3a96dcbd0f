/*
 * Checks how the client turns a reply into an outcome: a finished callback, an error callback with
 * a code, a repeat of the entry or a pause of the whole queue. A reply has two levels, the HTTP
 * status outside and a status code inside the body, and the tests vary them independently. They
 * script the transport, queue requests, let ticks pass and read the calls, the entry's status and
 * the server's state. The chosen environment is kept in Preferences and so outlives a server
 * object.
 */
#include <thread>

#include "server/ServerTestSupport.h"

namespace server_test {
namespace {

using QvServer::Server::ServerEnviromentID;

engine::ScriptedReply Http(int status, std::string body) {
    return engine::ScriptedReply{.status = status, .body = std::move(body)};
}

// Adds no default responder of its own; the tests script the replies they depend on.
class RepliesTest : public ServerTest {};

TEST_F(RepliesTest, EveryStatusCodeEndsInAnAnswerARepeatOrAPause) {
    struct Case {
        const char* name;
        engine::ScriptedReply reply;
        bool player = true;
        // Copied to the request's retryRequestFromDisk. It decides whether 423 and 426 end in an
        // error or leave the entry waiting; the queue pauses either way.
        bool retryFromDisk = false;
        std::vector<std::string> heard{};  // nothing: the entry waits for its repeat
        bool pausedAfter = false;
        ServerEnviromentID environment = ServerEnviromentID::LIVE;
    };
    // A complete JSON object followed by one more character. The reply as a whole is refused, and
    // the error carries the HTTP status, 200.
    const std::string garbage = "{\"response\": \"{}\"} x";
    // The error code comes from the innermost level that gives a usable one. An inner 404 wins
    // over HTTP 200, an inner 0 falls back to the HTTP status, and a status block without a code
    // gives -1. With an outer message, the body's 500 is reported and not the HTTP 502. An inner
    // 200 still fails when the resources are absent.
    const Case cases[] = {
        {"success", Http(200, TwoLevelReply(200)), true, false, {"finished:r"}},
        {"created", Http(201, TwoLevelReply(201)), true, false, {"finished:r"}},
        {"inner error",
         Http(200, TwoLevelReply(404, {}, {}, "nope")),
         true,
         false,
         {"error:r:404"}},
        {"inner 204 is no success", Http(200, TwoLevelReply(204)), true, false, {"error:r:204"}},
        {"inner code 0", Http(200, TwoLevelReply(0)), true, false, {"error:r:200"}},
        {"inner without code",
         Http(200, QvServer::Server::WriteServerJson(
                       {{"response", R"({"status":{"message":"m"},"resources":{}})"}})),
         true,
         false,
         {"error:r:-1"}},
        {"inner without resources",
         Http(200, QvServer::Server::WriteServerJson({{"response", R"({"status":{"code":200}})"}})),
         true,
         false,
         {"error:r:200"}},
        {"inner not JSON", Http(200, R"({"response":"{nope"})"), true, false, {"error:r:200"}},
        {"outer with a message",
         Http(502, R"({"status":500,"message":"front end"})"),
         true,
         false,
         {"error:r:500"}},
        {"outer with a trailing byte", Http(200, garbage), true, false, {"error:r:200"}},
        {"empty body", Http(500, ""), true, false, {"error:r:500"}},
        {"processing", Http(202, ""), true, false, {}, true},
        {"redirect before a player",
         Http(421, ""),
         false,
         false,
         {},
         false,
         ServerEnviromentID::UAT},
        {"redirect with a player", Http(421, ""), true, false, {}, true},
        {"locked", Http(423, ""), true, false, {"error:r:423"}, true},
        {"locked, kept on disk", Http(423, ""), true, true, {}, true},
        {"update required", Http(426, ""), true, false, {"error:r:426"}, true},
        {"update required, kept on disk", Http(426, ""), true, true, {}, true},
        {"soft maintenance", Http(428, ""), true, false, {}, true},
        {"maintenance", Http(503, ""), true, false, {}, true},
        {"no answer", engine::ScriptedReply{.status = 0, .error = "timed out"}},
    };
    for (const Case& c : cases) {
        // The environment and the player id live in Preferences. Without this, the UAT choice of
        // the redirect case would carry over into the cases after it.
        engine::Preferences::DeleteAll();
        m_heard = {};
        if (c.player) {
            MakeServerWithPlayer();
        } else {
            MakeServer();
        }
        m_transport->QueueReply(c.reply);
        auto request = MakeRequest("GET", "users");
        // Without a player, unforced requests are not queued, so the redirect case that has none
        // needs this.
        request->forceDoRequest = true;
        request->retryRequestFromDisk = c.retryFromDisk;
        const std::string key = Queue(request, "r");
        Tick();
        EXPECT_EQ(m_heard.calls, c.heard) << c.name;
        // The expected status follows from the calls: no call means the entry waits for its
        // repeat, otherwise the first word tells finished from error.
        const QueueStatus expected = c.heard.empty()                      ? QueueStatus::REPEAT
                                     : c.heard[0].starts_with("finished") ? QueueStatus::FINISHED
                                                                          : QueueStatus::ERROR;
        EXPECT_EQ(StatusOf(key), expected) << c.name;
        EXPECT_EQ(m_server->IsQueuePaused(), c.pausedAfter) << c.name;
        EXPECT_EQ(m_server->GetEnvironment(), c.environment) << c.name;
    }
}

TEST_F(RepliesTest, ErrorTablesCarryTheCodeTheStatusTextAndTheInnerResources) {
    MakeServerWithPlayer();
    m_transport->QueueReply(
        Http(200, TwoLevelReply(404, {{"hits", JsonTree::object()}}, {}, "Not here")));
    Queue(MakeRequest("GET", "a"), "inner");
    Tick();
    ASSERT_EQ(m_heard.errors.size(), 1u);
    // The status text and the resources come from the inner level, and the HTTP status 200 appears
    // nowhere in the table.
    EXPECT_EQ(m_heard.errors[0], JsonTree({{"code", 404},
                                           {"status", "Not here"},
                                           {"resources", {{"hits", JsonTree::object()}}}}));
}

TEST_F(RepliesTest, WithoutAResponseTheThirdUnforcedRepeatFailsTheEntry) {
    MakeServerWithPlayer();
    m_transport->SetResponder(
        [](const engine::HttpRequest&) { return engine::ScriptedReply{.status = 0}; });
    const std::string key = Queue(MakeRequest("GET", "users"), "r");
    Tick(2);
    EXPECT_TRUE(m_heard.calls.empty());
    // Each unanswered send adds one. After two ticks the count is 2 and no callback has run; the
    // third unanswered send ends the entry with -101 instead of another repeat.
    EXPECT_EQ(ItemOf(key)->numRetries, 2);
    Tick();
    EXPECT_EQ(m_transport->Sent().size(), 3u);
    EXPECT_THAT(m_heard.calls, testing::ElementsAre("error:r:-101"));
    EXPECT_EQ(m_heard.errors[0]["status"], "Max retries exceeded");
}

TEST_F(RepliesTest, AReplyDuringAPauseIsDroppedAndRepeatedBeforeItsCodeIsRead) {
    MakeServerWithPlayer();
    m_transport->QueueReply(Http(503, ""));
    // Both requests leave in the same tick, and the 503 for the first pauses the queue before this
    // reply is handled. Its 404 would otherwise reach the error callback, so an empty call list
    // shows that the code was not read.
    m_transport->QueueReply(Http(200, TwoLevelReply(404)));
    const std::string first = Queue(MakeRequest("GET", "a"), "first");
    const std::string second = Queue(MakeRequest("GET", "b"), "second");
    Tick();
    EXPECT_TRUE(m_heard.calls.empty());
    EXPECT_EQ(StatusOf(first), QueueStatus::REPEAT);
    EXPECT_EQ(StatusOf(second), QueueStatus::REPEAT);
    // The maintenance pause lasts for the run.
    Tick(200);
    EXPECT_EQ(m_transport->Sent().size(), 2u);
}

TEST_F(RepliesTest, ProcessingPausesForThirtySecondsAndThenSendsAgain) {
    MakeServerWithPlayer();
    m_transport->QueueReply(Http(202, ""));
    m_transport->QueueReply(Http(200, TwoLevelReply(200)));
    const std::string key = Queue(MakeRequest("GET", "users"), "r");
    Tick(60);  // until 30 s of real time
    EXPECT_EQ(m_transport->Sent().size(), 1u);
    // The repeat is counted when the entry is put back to wait, not when it is sent again.
    EXPECT_EQ(ItemOf(key)->numRetries, 1);
    // The first send left at the first tick, so the 30 s pause ends shortly after the 30 s mark.
    // One more second covers its end and the second send.
    Tick(2);
    EXPECT_EQ(m_transport->Sent().size(), 2u);
    EXPECT_THAT(m_heard.calls, testing::ElementsAre("finished:r"));
}

TEST_F(RepliesTest, RedirectsMoveLiveToTestEnvironmentsAndTheChoiceIsKept) {
    MakeServer();
    // Each 421 moves one step: live to UAT, then UAT to staging, where the third send gets its
    // answer. This works only before there is a player; with one, the same code pauses the queue.
    m_transport->QueueReply(Http(421, ""));
    m_transport->QueueReply(Http(421, ""));
    m_transport->QueueReply(Http(200, TwoLevelReply(201)));
    auto request = MakeRequest("POST", "users");
    request->forceDoRequest = true;
    Queue(request, "r");
    Tick(3);
    ASSERT_EQ(m_transport->Sent().size(), 3u);
    EXPECT_TRUE(m_transport->Sent()[0].url.starts_with("https://127.0.0.1:9443/users"));
    EXPECT_TRUE(m_transport->Sent()[1].url.starts_with("https://127.0.0.1:9444/users"));
    EXPECT_THAT(m_heard.calls, testing::ElementsAre("finished:r"));
    EXPECT_EQ(m_server->GetEnvironment(), ServerEnviromentID::STAGING);
    // A new server reads the stored choice, so it starts in staging and not in live.
    MakeServer();
    EXPECT_EQ(m_server->GetEnvironment(), ServerEnviromentID::STAGING);
    EXPECT_FALSE(m_server->IsCurrentEnvironmentLive());
}

TEST_F(RepliesTest, AnUnsetEnvironmentBecomesLiveAndIsStored) {
    MakeServer();
    EXPECT_TRUE(m_server->IsCurrentEnvironmentLive());
    // Checks the stored number itself. Installed clients hold it, so renumbering the environments
    // would change what a saved value means.
    EXPECT_EQ(engine::Preferences::GetInt("currentServerEnviroment"), 3);
}

TEST_F(RepliesTest, AnOverrideRequestGetsNullOrJustTheCodeWithoutDecoding) {
    MakeServerWithPlayer();
    // Not valid JSON, yet the request succeeds: with a URL override only the HTTP status counts,
    // and the callback gets null. The 500 below has a message in its body, but the error table
    // holds just the code.
    m_transport->QueueReply(Http(200, "not json at all"));
    m_transport->QueueReply(Http(500, "{\"message\":\"x\"}"));
    for (const char* who : {"ok", "fails"}) {
        // The arguments differ between the two requests, as equal ones for the same URL would
        // share one entry and one send.
        auto request = MakeRequest("POST", "", {{"who", who}});
        request->urlOverride = "https://collector.test/events";
        request->requestData.argsString = std::string("{\"e\":1}") + who;
        Queue(request, who);
    }
    Tick();
    EXPECT_THAT(m_heard.calls, testing::ElementsAre("finished-null:ok", "error:fails:500"));
    EXPECT_EQ(m_heard.errors[0], JsonTree({{"code", 500}}));
    ASSERT_EQ(m_transport->Sent().size(), 2u);
    EXPECT_EQ(m_transport->Sent()[0].url, "https://collector.test/events");
    // argsString goes out unchanged as the body, without the auth_player_id and request_data
    // wrapping of ordinary requests.
    EXPECT_EQ(m_transport->Sent()[0].body, "{\"e\":1}ok");
}

TEST_F(RepliesTest, TheServerClockShiftsTheAdjustedTimeOnSuccessAndErrorReplies) {
    MakeServerWithPlayer();
    m_transport->QueueReply(Http(200, TwoLevelReply(200, {}, kNow + 5000)));
    m_transport->QueueReply(Http(200, TwoLevelReply(409, {}, kNow - 2000)));
    Queue(MakeRequest("GET", "a"), "a");
    Tick();
    EXPECT_EQ(m_server->GetServerAdjustedEpochTimeMills(), kNow + 5000);
    Queue(MakeRequest("GET", "b"), "b");
    Tick();
    // The offset is replaced, not added up: 5000 from the first reply gives way to -2000, not to
    // 3000. The second reply is an error (409), and its clock is used all the same.
    EXPECT_EQ(m_server->GetUTCOffset(), -2000);
    // Requests queued now carry the offset.
    auto request = MakeRequest("GET", "c");
    Queue(request, "c");
    // Read straight after queueing, with no tick between, so the offset is set when the request is
    // queued and not when it is sent.
    EXPECT_EQ(request->utcOffset, -2000);
}

TEST_F(RepliesTest, AFreezeSilencesOrdinaryRequestsUntilAnExemptReplyLiftsIt) {
    MakeServerWithPlayer();
    m_transport->QueueReply(
        Http(200, TwoLevelReply(200, {{"extra_data", {{"freeze_requests", true}}}})));
    Queue(MakeRequest("GET", "a"), "a");
    Tick();
    // The reply that starts the freeze is itself a success, but its own callback is held back too.
    EXPECT_TRUE(m_heard.calls.empty());
    EXPECT_TRUE(m_server->GetRequestsFrozen());

    // No status: while frozen, the request is turned away at queueing and does not wait for the
    // freeze to end.
    EXPECT_EQ(StatusOf(Queue(MakeRequest("GET", "b"), "b")), std::nullopt);
    m_transport->QueueReply(Http(200, TwoLevelReply(200)));
    auto exempt = MakeRequest("PUT", "gdpr");
    exempt->ignoreFrozenRequestsFlag = true;
    Queue(exempt, "exempt");
    Tick();
    EXPECT_THAT(m_heard.calls, testing::ElementsAre("finished:exempt"));
    // The exempt reply carries no freeze_requests flag, and that lifts the freeze. Two sends in
    // all, "a" and "exempt", show that "b" was dropped for good.
    EXPECT_FALSE(m_server->GetRequestsFrozen());
    EXPECT_EQ(m_transport->Sent().size(), 2u);
}

TEST_F(RepliesTest, RepliesAreDecodedWhileTheRoutineWaitsAndAnswerOnTheMainThread) {
    MakeServerWithPlayer();
    m_transport->QueueReply(Http(200, TwoLevelReply(200)));
    const std::thread::id mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> calledOn;
    m_server->QueueRequest(
        MakeRequest("GET", "users"), "", {},
        [&calledOn](ResponseObjectHandler*) { calledOn = std::this_thread::get_id(); }, {}, 0, -1);
    Frames(4);  // sent
    // Real time stands still from here, so the next frame can take up the reply without another
    // queue tick or time-out coming in between.
    SetFrameSeconds(0.0);
    Frames(1);  // answered: the decode starts, nothing is delivered within the frame
    EXPECT_FALSE(calledOn.has_value());
    // Lets the decoding finish. The callback must then have run on the thread that runs the test,
    // not on the one that decoded.
    Settle();
    EXPECT_EQ(calledOn, mainThread);
}

// Counts the cache-file writes.
class CountingCache final : public QvServer::Server::PassThroughCache {
public:
    // The server takes ownership of the cache, so the count is kept in an int of the test, which
    // can still be read after the hand-over.
    explicit CountingCache(int* writes) : m_writes(writes) {}
    void WriteOutCache(bool) override { ++*m_writes; }

private:
    int* m_writes;
};

TEST_F(RepliesTest, APauseWritesTheCacheAndSendsWaitingRequestsAtOnce) {
    int writes = 0;
    // Set before the server is built so that it starts with a player; otherwise the unforced
    // request below would not be queued.
    engine::Preferences::SetString("authPlayerId", "p1");
    MakeServer(LoopbackHosts(), std::make_unique<CountingCache>(&writes));
    Queue(MakeRequest("GET", "users"), "r");
    // False means the application resumes: no cache write and no send.
    m_server->DoOnApplicationPause(false);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(m_transport->Sent().empty());
    m_server->DoOnApplicationPause(true);
    EXPECT_EQ(writes, 1);
    // The request left within the pause call itself, with no tick, since frames may stop once the
    // application is in the background.
    EXPECT_EQ(m_transport->Sent().size(), 1u);
}

}  // namespace
}  // namespace server_test
