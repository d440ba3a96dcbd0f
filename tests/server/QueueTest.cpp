/*
 * Drives the client's request queue against a scripted transport and checks when requests leave,
 * what they carry and which callbacks run. The tests build a server, queue requests under short
 * labels and then advance time with Tick or Frames, because queueing alone sends nothing. Results
 * are read from the transport's Sent list, from m_heard.calls, which holds strings such as
 * "error:refused:-1", and from the entry's status, looked up by the key that Queue returns.
 */
#include "engine/runtime/Engine.h"
#include "server/ServerTestSupport.h"

namespace server_test {
namespace {

class QueueTest : public ServerTest {
protected:
    // Default answer for requests that have no reply of their own; a reply given to QueueReply is
    // used up first.
    void SetUp() override { m_transport->SetResponder(Answer(200)); }

    // The HTTP status stays 200 whatever is passed in; the code goes into the inner level of the
    // body.
    static engine::ScriptedTransport::Responder Answer(int code) {
        return [code](const engine::HttpRequest&) {
            return engine::ScriptedReply{.status = 200, .body = TwoLevelReply(code)};
        };
    }
};

TEST_F(QueueTest, TwoEqualRequestsShareOneSendAndBothCallbacksRunInJoinOrder) {
    MakeServerWithPlayer();
    const std::string first = Queue(MakeRequest("GET", "users", {{"a", 1}}), "first");
    // Same URL and arguments: the method is not part of the key.
    const std::string second = Queue(MakeRequest("PUT", "users", {{"a", 1}}), "second");
    // Equal keys mean that the second call joined the waiting entry instead of adding one, which
    // is why a single send serves both callbacks below.
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first.empty());

    Tick();
    EXPECT_EQ(m_transport->Sent().size(), 1u);
    EXPECT_THAT(m_heard.calls, testing::ElementsAre("finished:first", "finished:second"));
}

TEST_F(QueueTest, TheQueueTicksEveryHalfSecondOfRealTimeWhateverTheTimeScale) {
    MakeServerWithPlayer();
    GetEngine().GetTime().timeScale = 0.0f;
    Queue(MakeRequest("GET", "users"), "r");
    // With game time stopped, only real time can move the queue. Three frames stay short of the
    // half second and the fourth reaches it.
    Frames(3);
    EXPECT_TRUE(m_transport->Sent().empty());
    Frames(1);
    EXPECT_EQ(m_transport->Sent().size(), 1u);
}

TEST_F(QueueTest, NothingLeavesWhileOfflineOrPausedAndTheNextTickAfterwardsSends) {
    struct Case {
        const char* name;
        std::function<void()> block;
        std::function<void()> release;
    };
    const Case cases[] = {
        {"no network", [this] { m_reachability->Set(engine::NetworkReachability::NotReachable); },
         [this] {
             m_reachability->Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
         }},
        {"paused", [this] { m_server->PauseQueue(); }, [this] { m_server->UnPauseQueue(); }},
    };
    for (const Case& c : cases) {
        // Both cases share one transport, so the sends of the case before must be cleared or the
        // count of 1 below would include them.
        m_transport->ClearSent();
        MakeServerWithPlayer();
        c.block();
        const std::string key = Queue(MakeRequest("GET", "users"), c.name);
        Tick(3);
        EXPECT_TRUE(m_transport->Sent().empty()) << c.name;
        // A blocked entry is kept as new, not failed or marked for repeat, so one tick after the
        // release is enough to send it.
        EXPECT_EQ(StatusOf(key), QueueStatus::NEW_REQUEST) << c.name;
        c.release();
        Tick();
        EXPECT_EQ(m_transport->Sent().size(), 1u) << c.name;
    }
}

TEST_F(QueueTest, WithoutAHostTheClientIsOfflineAndSaysSoOnce) {
    engine::ScopedLogCapture log;
    MakeServerWithPlayer(ServerHosts{});
    EXPECT_TRUE(m_server->IsOffline());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "no live server host"));
    // Counted after the server is built, so the notice about the host is already included. The
    // flush and two ticks below must add no further info line.
    const std::size_t infoLines = log.Count(engine::LogLevel::Info);
    const std::string key = Queue(MakeRequest("GET", "users"), "r");
    m_server->FlushQueue();
    Tick(2);
    EXPECT_TRUE(m_transport->Sent().empty());
    EXPECT_EQ(StatusOf(key), QueueStatus::NEW_REQUEST);
    EXPECT_EQ(log.Count(engine::LogLevel::Info), infoLines);
}

TEST_F(QueueTest, WithoutAPlayerOnlyForcedRequestsAreQueued) {
    MakeServer();
    const std::string plain = Queue(MakeRequest("GET", "games-settings"), "plain");
    auto creation = MakeRequest("POST", "users", {{"locale", "en_GB"}});
    creation->forceDoRequest = true;
    const std::string forced = Queue(creation, "forced");
    // No status means that the request never entered the queue. The forced one gets in without a
    // player because it is the call that creates one.
    EXPECT_EQ(StatusOf(plain), std::nullopt);
    EXPECT_EQ(StatusOf(forced), QueueStatus::NEW_REQUEST);
    Tick();
    ASSERT_EQ(m_transport->Sent().size(), 1u);
    EXPECT_EQ(m_transport->Sent()[0].method, "POST");
}

TEST_F(QueueTest, AnAnsweredEntryIsReplacedWhenQueuedAgainAndAnIdleQueueEmpties) {
    MakeServerWithPlayer();
    const std::string key = Queue(MakeRequest("GET", "users"), "r");
    Tick();
    EXPECT_EQ(StatusOf(key), QueueStatus::FINISHED);
    Queue(MakeRequest("GET", "users"), "again");
    // A finished entry stays in the queue until a later tick, so the same key is found again here.
    // It starts over as a new request and causes a second send instead of handing out the old
    // answer.
    EXPECT_EQ(StatusOf(key), QueueStatus::NEW_REQUEST);
    Tick();
    EXPECT_EQ(m_transport->Sent().size(), 2u);
    // Nothing is waiting any more, so this tick clears the finished entry.
    Tick();
    EXPECT_TRUE(m_server->GetRequestQueue().empty());
}

TEST_F(QueueTest, GetCarriesThePayloadInTheQueryOtherMethodsInTheBody) {
    MakeServerWithPlayer();
    Queue(MakeRequest("GET", "users", {{"k", 1}}), "get");
    Queue(MakeRequest("PUT", "users", {{"k", 2}}), "put");
    Tick();
    ASSERT_EQ(m_transport->Sent().size(), 2u);
    const engine::HttpRequest& get = m_transport->Sent()[0];
    EXPECT_TRUE(get.url.starts_with("https://127.0.0.1:9443/users?install_id=")) << get.url;
    EXPECT_FALSE(get.body.has_value());
    EXPECT_TRUE(get.headers.empty());
    const engine::HttpRequest& put = m_transport->Sent()[1];
    EXPECT_EQ(put.url, "https://127.0.0.1:9443/users?auth_player_id=p1");
    const JsonTree body = JsonTree::parse(put.body.value_or("null"));
    EXPECT_EQ(body["auth_player_id"], "p1");
    // request_data is a string that itself holds JSON, so it takes a second parse to reach the
    // arguments.
    EXPECT_EQ(JsonTree::parse(body["request_data"].get<std::string>())["args"]["k"], 2);
    EXPECT_THAT(put.headers, testing::Contains(std::pair<std::string, std::string>(
                                 "content-type", "application/json")));
}

TEST_F(QueueTest, ARequestThatCannotBeSentFailsAloneAndTheOthersStillGo) {
    MakeServerWithPlayer();
    // Replies are used in sending order, so this one meets "refused", queued first, and the
    // default responder answers "sent". The failed start is reported with code -1.
    m_transport->QueueReply(engine::ScriptedReply{.throwOnStart = true});
    const std::string refused = Queue(MakeRequest("GET", "users", {{"n", 1}}), "refused");
    const std::string sent = Queue(MakeRequest("GET", "users", {{"n", 2}}), "sent");
    Tick();
    EXPECT_EQ(StatusOf(refused), QueueStatus::ERROR);
    EXPECT_EQ(StatusOf(sent), QueueStatus::FINISHED);
    EXPECT_THAT(m_heard.calls, testing::ElementsAre("error:refused:-1", "finished:sent"));
}

TEST_F(QueueTest, ATimedOutRequestFailsOnceAndItsLateReplyIsIgnored) {
    MakeServerWithPlayer();
    // The time-out of 1 s passes well before the reply at 3 s. Ten ticks cover 5 s, so the late
    // reply arrives within the test and would show up as a second call.
    m_transport->QueueReply(engine::ScriptedReply{.body = TwoLevelReply(200), .delaySeconds = 3});
    Queue(MakeRequest("GET", "users"), "r", 1.0f);
    Tick(10);
    EXPECT_THAT(m_heard.calls, testing::ElementsAre("error:r:-100"));
}

TEST_F(QueueTest, AnAnswerBeforeTheTimeOutStopsIt) {
    MakeServerWithPlayer();
    Queue(MakeRequest("GET", "users"), "r", 1.0f);
    // Four ticks make 2 s, past the 1 s limit, so a time-out still running after the answer would
    // add an error call.
    Tick(4);
    EXPECT_THAT(m_heard.calls, testing::ElementsAre("finished:r"));
}

TEST_F(QueueTest, AThrowingErrorCallbackStopsOnlyItsOwnDelivery) {
    MakeServerWithPlayer();
    m_transport->SetResponder([](const engine::HttpRequest& request) {
        return engine::ScriptedReply{
            .body = TwoLevelReply(request.url.find("bad") != std::string::npos ? 404 : 200)};
    });
    m_server->QueueRequest(
        MakeRequest("GET", "bad"), "", [](const JsonTree&) { throw std::runtime_error("boom"); },
        {}, {}, 0, -1);
    // Same URL and arguments as the request above, so it joins that entry and its callback comes
    // after the throwing one. The exception ends the delivery for this entry, so "after-throw" is
    // never heard, while "good" has an entry of its own.
    Queue(MakeRequest("GET", "bad"), "after-throw");
    Queue(MakeRequest("GET", "good"), "good");
    Tick();
    EXPECT_THAT(m_heard.calls, testing::ElementsAre("finished:good"));
    // The entry whose callback threw must not stay behind as unfinished work; the next tick
    // empties the queue.
    Tick();
    EXPECT_TRUE(m_server->GetRequestQueue().empty());
}

}  // namespace
}  // namespace server_test
