/*
 * Sends requests through HTTPRequester and checks what comes out of its two static events, one for
 * parsed records and one for error texts. A caller passes a record along with the URL, and the
 * answer is turned into a new record of that same kind by its CreateFromJSON. The fixture collects
 * both events into vectors, and the tests queue scripted replies, run frames and compare. A reply
 * ends up in one of the two vectors, so the tests check that the other stays empty.
 */
#include "server/http/HTTPRequester.h"

#include <memory>
#include <string>
#include <vector>

#include "server/ServerTestSupport.h"

namespace server_test {
namespace {

using QvServer::ServerData;
using QvServer::HTTP::HTTPRequester;

// A record kind with its own fields. The instance passed to a request acts as a prototype:
// CreateFromJSON is const and returns a fresh object, so the passed one keeps its values.
struct Starter : ServerData {
    static void Reflect(engine::TypeBuilder<Starter>& t) {
        t.Field("level", &Starter::level).Field("name", &Starter::name);
    }
    std::shared_ptr<ServerData> CreateFromJSON(std::string_view json) const override {
        return ParseRecord<Starter>(json);
    }
    int level = 0;
    std::string name;
};

// Shares no field with Starter, so an answer parsed as the wrong kind shows up in the casts of the
// first test.
struct Other : ServerData {
    static void Reflect(engine::TypeBuilder<Other>& t) { t.Field("count", &Other::count); }
    std::shared_ptr<ServerData> CreateFromJSON(std::string_view json) const override {
        return ParseRecord<Other>(json);
    }
    int count = 0;
};

class HTTPRequesterTest : public ServerTest {
protected:
    HTTPRequesterTest() {
        m_responses = HTTPRequester::HTTPResponseReceived().Subscribe(
            [this](std::shared_ptr<ServerData> data) { m_data.push_back(std::move(data)); });
        m_errorSubscription = HTTPRequester::HTTPErrorReceived().Subscribe(
            [this](const std::string& error) { m_errors.push_back(error); });
    }
    // The events are static and outlive the fixture, while the listeners capture it. Leaving them
    // subscribed would let a later answer write into destroyed vectors.
    ~HTTPRequesterTest() override {
        HTTPRequester::HTTPResponseReceived().Unsubscribe(m_responses);
        HTTPRequester::HTTPErrorReceived().Unsubscribe(m_errorSubscription);
    }

    QvCore::Events::Subscription m_responses;
    QvCore::Events::Subscription m_errorSubscription;
    std::vector<std::shared_ptr<ServerData>> m_data;
    std::vector<std::string> m_errors;
};

TEST_F(HTTPRequesterTest, EachAnswerParsesIntoTheKindItsRequestAskedFor) {
    // The replies are due after 1 and 2 seconds, so both requests are in flight together and each
    // must remember its own record kind. The 24 frames below have to cover the longer delay.
    m_transport->QueueReply(
        {.status = 200, .body = R"({"level": 3, "name": "start"})", .delaySeconds = 1.0});
    m_transport->QueueReply({.status = 200, .body = R"({"count": 7})", .delaySeconds = 2.0});
    HTTPRequester::PostRequest("https://127.0.0.1/starter", std::make_shared<Starter>());
    HTTPRequester::GetData("https://127.0.0.1/other", std::make_shared<Other>());
    Frames(24);
    ASSERT_EQ(m_data.size(), 2u);
    const auto starter = std::dynamic_pointer_cast<Starter>(m_data[0]);
    ASSERT_TRUE(starter);
    EXPECT_EQ(starter->level, 3);
    EXPECT_EQ(starter->name, "start");
    ASSERT_TRUE(std::dynamic_pointer_cast<Other>(m_data[1]));
    EXPECT_EQ(std::dynamic_pointer_cast<Other>(m_data[1])->count, 7);
    EXPECT_TRUE(m_errors.empty());

    // A POST made this way carries no body at all, but it still declares the JSON content type.
    const engine::HttpRequest& sent = m_transport->Sent().at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_FALSE(sent.body.has_value());
    EXPECT_THAT(sent.headers, testing::Contains(std::pair<std::string, std::string>(
                                  "content-type", "application/json")));
}

TEST_F(HTTPRequesterTest, FailuresAnswersOutside2xxAndUnreadableBodiesAreErrors) {
    // One failure of each kind, in the order of the expected errors: no connection, a status
    // outside 2xx whose body would have parsed, text that is not JSON, and valid JSON with a
    // string where level needs a number. The last two give the same message.
    m_transport->QueueReply({.status = 0, .error = "Could not connect"});
    m_transport->QueueReply({.status = 404, .body = R"({"level": 1})"});
    m_transport->QueueReply({.status = 200, .body = "not json"});
    m_transport->QueueReply({.status = 200, .body = R"({"level": "high"})"});
    for (int i = 0; i < 4; ++i) {
        HTTPRequester::HTTPRequest("https://127.0.0.1/starter", std::make_shared<Starter>());
    }
    Frames(4);
    EXPECT_TRUE(m_data.empty());
    ASSERT_EQ(m_errors.size(), 4u);
    EXPECT_EQ(m_errors[0], "Could not connect");
    // A search with rfind from position 0 matches only at the start, so this checks the prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(m_errors[1].rfind("HTTP 404", 0), 0u);
    EXPECT_EQ(m_errors[2], "The answer could not be read");
    EXPECT_EQ(m_errors[3], "The answer could not be read");
}

// The base class has no fields to fill, so it accepts an object with unknown keys. An array or
// empty text still yields null.
TEST(ServerDataTest, TheBaseRecordReadsAnyJsonObject) {
    EXPECT_TRUE(ServerData().CreateFromJSON(R"({"anything": 1})"));
    EXPECT_FALSE(ServerData().CreateFromJSON("[1, 2]"));
    EXPECT_FALSE(ServerData().CreateFromJSON(""));
}

}  // namespace
}  // namespace server_test
