/*
 * Checks the small HTTP layer below the server client: header storage, what a Request hands to a
 * transport, and how an answer comes back to its completion callback. A ScriptedTransport stands
 * in for the network; it keeps what was sent and delivers queued replies when polled. The last
 * test covers the JSON writer and reader, whose ASCII-only output is also what a Request with a
 * table sends as its body.
 */
#include "server/http/HttpRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/net/ScriptedTransport.h"
#include "server/ServerJson.h"

namespace {

using QvServer::HTTP::Request;
using testing::ElementsAre;
using Header = std::pair<std::string, std::string>;

TEST(HttpLayerTest, HeaderNamesAreCaseInsensitiveAndSetLeavesOneValue) {
    Request request("GET", "https://h/x");
    // Spaces around name and value are trimmed and the name is stored in lower case. Adding the
    // same name again keeps both values, and a request then returns the first of them.
    request.AddHeader(" X-Thing ", " one ");
    request.AddHeader("x-thing", "two");
    EXPECT_EQ(request.GetHeader("X-THING"), "one");
    EXPECT_THAT(request.GetHeaders(), ElementsAre("x-thing: one", "x-thing: two"));
    // Setting replaces both earlier values rather than just the first.
    request.SetHeader("X-Thing", "three");
    EXPECT_THAT(request.GetHeaders("x-thing"), ElementsAre("three"));
    EXPECT_EQ(request.GetHeader("never-set"), "");

    QvServer::HTTP::Response response(200, "OK", "");
    response.AddHeader("A", "1");
    response.AddHeader("a", "2");
    // A response answers with the last value added, the opposite of a request above.
    EXPECT_EQ(response.GetHeader("A"), "2");
    EXPECT_EQ(response.GetHeader("b"), "");
}

TEST(HttpLayerTest, GetSendsNoBodyAndTablesGoAsUtf8JsonWithTheirContentType) {
    engine::ScriptedTransport transport;
    auto get = std::make_shared<Request>("GET", "https://h/get");
    get->Send(transport, [](Request&) {});
    auto table = Request::WithJson("PUT", "https://h/put", {{"name", "Zoë"}});
    table->Send(transport, [](Request&) {});
    ASSERT_EQ(transport.Sent().size(), 2u);
    EXPECT_FALSE(transport.Sent()[0].body.has_value());
    EXPECT_TRUE(transport.Sent()[0].headers.empty());
    EXPECT_EQ(transport.Sent()[1].method, "PUT");
    EXPECT_EQ(transport.Sent()[1].body, R"({"name":"Zo\u00eb"})");
    EXPECT_THAT(transport.Sent()[1].headers,
                ElementsAre(Header("content-type", "application/json")));
}

TEST(HttpLayerTest, CompletionsRunInTheOrderAnswersArriveWithStatusAndMessage) {
    engine::ScriptedTransport transport;
    // The three replies cover the three outcomes: a real status, status 0 with an error text, and
    // status 0 with nothing. The second still yields a response object, with the error as its
    // message, while the third leaves the response null, so a callback has to test for it.
    transport.QueueReply({.status = 201, .body = "slow", .delaySeconds = 0.0});
    transport.QueueReply({.status = 0, .error = "Could not connect"});
    transport.QueueReply({.status = 0});
    std::vector<std::string> seen;
    for (const char* name : {"first", "second", "third"}) {
        auto request = std::make_shared<Request>("GET", std::string("https://h/") + name);
        request->Send(transport, [&seen](Request& done) {
            // The text is status, message and body joined by spaces. With an empty body the space
            // before it remains, hence the trailing space in the second expected string.
            seen.push_back(done.response ? std::to_string(done.response->status) + " " +
                                               done.response->message + " " + done.response->Text()
                                         : "no response");
        });
    }
    transport.Poll();
    EXPECT_THAT(seen, ElementsAre("201 OK slow", "0 Could not connect ", "no response"));
}

TEST(ServerJsonTest, NonAsciiIsEscapedAndAnyMalformedTextFails) {
    // Characters above U+FFFF are written as a surrogate pair: U+1F600 minus 0x10000 is 0xF600,
    // whose upper ten bits give d83d and lower ten bits de00.
    EXPECT_EQ(QvServer::Server::WriteServerJson({{"k", "é😀"}}), R"({"k":"\u00e9\ud83d\ude00"})");
    // Trailing text, a trailing comma, empty input, an unclosed object and a second value all fail
    // the whole read. Blanks around a single value are accepted, as the last check shows.
    for (const char* bad : {"{} x", "{\"a\":1,}", "", "{\"a\":1", "[1] [2]"}) {
        EXPECT_FALSE(QvServer::Server::ReadServerJson(bad).Ok()) << bad;
    }
    EXPECT_EQ(QvServer::Server::ReadServerJson(" {\"a\": 1} ").Value()["a"], 1);
}

}  // namespace
