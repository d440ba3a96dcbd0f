/*
 * Runs CurlTransport against a real HTTPS server on the loopback address, with certificates made
 * for each test. The fixture sets up the routes, To builds a request for one of them, and Fetch
 * starts it and polls on the test's thread until the completion callback has stored the answer.
 * The server handles requests on its own thread, so what it saw is passed back through a record
 * guarded by a mutex. A failed transfer reports status 0 with an error text, and that is how the
 * refusal and time-out tests recognize it.
 */
#include "engine/net/CurlTransport.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <mutex>
#include <optional>

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "tools/gameserver/https/HttpsListener.h"

namespace {

using engine::CurlTransport;
using engine::HttpRequest;
using engine::HttpResponse;
using gameserver::Certificates;
using gameserver::HttpsListener;

// What the server saw of the last request (written on the server's thread).
struct SeenRequest {
    std::mutex mutex;
    std::string method;
    std::string body;
    std::string contentType;
    // Kept apart from the text because a missing header and an empty one both read as an empty
    // string.
    bool hadContentType = false;
    std::string customHeader;
};

// The order of the fields matters: the certificates are made in the folder and the server is built
// from the certificates. Destruction runs backwards, so the server is gone before the folder is.
class CurlTransportTest : public ::testing::Test {
protected:
    CurlTransportTest()
        : m_trusted(Certificates::Make(m_folder.Path(), "trusted")), m_server(m_trusted) {
        m_server.Routes().Get("/ping", [](const httplib::Request&, httplib::Response& res) {
            // Differs from the usual 200, so a test that sees 201 knows the answer came from this
            // route.
            res.status = 201;
            res.set_content("pong", "text/plain");
        });
        // Shared by the three /echo routes, so the recorded method is what tells a GET from a POST
        // or PUT.
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_seen.mutex);
            m_seen.method = req.method;
            m_seen.body = req.body;
            m_seen.hadContentType = req.has_header("Content-Type");
            m_seen.contentType = req.get_header_value("Content-Type");
            m_seen.customHeader = req.get_header_value("X-Trace");
            res.set_content("{}", "application/json");
        };
        m_server.Routes().Get("/echo", record);
        m_server.Routes().Post("/echo", record);
        m_server.Routes().Put("/echo", record);
        m_server.Routes().Get("/large", [](const httplib::Request&, httplib::Response& res) {
            // This is 262144 bytes, far beyond the 1024 byte limit that the download test sets.
            res.set_content(std::string(256 * 1024, 'x'), "application/octet-stream");
        });
        m_server.Routes().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/ping");
        });
        m_server.Routes().Get(
            "/moved-to-http", [this](const httplib::Request&, httplib::Response& res) {
                // An absolute address on the same port, changing only the scheme to http. The port
                // is read when the request arrives.
                res.set_redirect("http://127.0.0.1:" + std::to_string(m_server.Port()) + "/ping");
            });
    }

    // Polls until the transfer has answered (or a generous number of waits went by).
    HttpResponse Fetch(CurlTransport& transport, HttpRequest request,
                       engine::HttpProgressCallback progress = {}) {
        // Stays empty until the callback runs, which tells no answer apart from an answer with
        // empty fields. It has no lock, so the callback must run on this thread, inside one of the
        // transport calls below.
        std::optional<HttpResponse> answer;
        transport.Start(
            std::move(request), [&answer](HttpResponse response) { answer = std::move(response); },
            std::move(progress));
        for (int wait = 0; wait < 600 && !answer; ++wait) {
            // Waiting first keeps the loop from spinning. Poll then moves the transfers on and may
            // deliver the answer, which ends the loop.
            transport.WaitForActivity(50);
            transport.Poll();
        }
        // The fatal ASSERT macros work only in functions that return void, so this one records the
        // failure and goes on with an empty response.
        EXPECT_TRUE(answer.has_value()) << "no answer";
        return answer.value_or(HttpResponse{});
    }

    HttpRequest To(const std::string& path, std::string method = "GET") const {
        HttpRequest request;
        request.method = std::move(method);
        request.url = m_server.BaseUrl() + path;
        return request;
    }

    testing_support::TempFolder m_folder;
    Certificates m_trusted;
    HttpsListener m_server;
    SeenRequest m_seen;
};

TEST_F(CurlTransportTest, AServerCertifiedByTheAddedCaIsVerifiedAndAnswers) {
    CurlTransport transport({.extraCaFile = m_trusted.caFile});
    const HttpResponse response = Fetch(transport, To("/ping"));
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, "pong");
    EXPECT_EQ(response.error, "");
    // A finished transfer must no longer be counted once its answer has been delivered.
    EXPECT_EQ(transport.ActiveTransfers(), 0u);
}

TEST_F(CurlTransportTest, AServerOfAnotherAuthorityIsRefusedWithStatusZero) {
    const Certificates stranger = Certificates::Make(m_folder.Path(), "stranger");
    // The server's certificate comes from the trusted authority. Adding a different authority, or
    // none, must both end in a refusal with no part of the body handed over.
    for (const auto& trust :
         {std::optional(stranger.caFile), std::optional<std::filesystem::path>()}) {
        CurlTransport transport({.extraCaFile = trust});
        const HttpResponse response = Fetch(transport, To("/ping"));
        EXPECT_EQ(response.status, 0);
        EXPECT_NE(response.error, "");
        EXPECT_EQ(response.body, "");
    }
}

TEST_F(CurlTransportTest, AnUnreachableHostGivesStatusZeroAndTheTransportsErrorText) {
    // A port that was free a moment ago and has no listener now.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which asks the system to choose a free one at bind. The chosen port is
    // then read back with getsockname, and closing the socket leaves nobody listening on it.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    // The socket address holds the port in network byte order.
    const int closedPort = ntohs(address.sin_port);
    // No extra authority is needed, because the connection fails before any certificate is
    // exchanged.
    CurlTransport transport;
    HttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(closedPort) + "/";
    const HttpResponse response = Fetch(transport, request);
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error, "");
}

TEST_F(CurlTransportTest, MethodsBodiesAndHeadersArriveAsGiven) {
    struct Case {
        std::string method;
        std::optional<std::string> body;
        std::optional<std::string> contentType;
    };
    // The last row has a body but no type. libcurl by itself adds a form content type to a POST,
    // so the server finding none shows that the transport sends only the headers it was given.
    const Case cases[] = {
        {"GET", std::nullopt, std::nullopt},
        {"POST", R"({"a":1})", "application/json"},
        {"PUT", "raw text", "application/json"},
        {"POST", "no type", std::nullopt},
    };
    // One transport serves all the rows, so a method, body or header left over from one request
    // would show up in the next.
    CurlTransport transport({.extraCaFile = m_trusted.caFile});
    for (const Case& c : cases) {
        HttpRequest request = To("/echo", c.method);
        request.body = c.body;
        request.headers.emplace_back("X-Trace", "t1");
        if (c.contentType) {
            // Sent in lower case while the server looks up Content-Type, which works because
            // header names ignore case.
            request.headers.emplace_back("content-type", *c.contentType);
        }
        EXPECT_EQ(Fetch(transport, request).status, 200) << c.method;
        // Released at the end of each round. Held any longer, it would block the server's handler
        // during the next Fetch.
        std::lock_guard lock(m_seen.mutex);
        EXPECT_EQ(m_seen.method, c.method);
        EXPECT_EQ(m_seen.body, c.body.value_or(""));
        EXPECT_EQ(m_seen.hadContentType, c.contentType.has_value()) << c.method;
        EXPECT_EQ(m_seen.contentType, c.contentType.value_or(""));
        EXPECT_EQ(m_seen.customHeader, "t1");
    }
}

TEST_F(CurlTransportTest, ProgressReachesTheWholeBodyBeforeTheCompletion) {
    CurlTransport transport({.extraCaFile = m_trusted.caFile});
    engine::HttpProgress last;
    int reports = 0;
    const HttpResponse response =
        Fetch(transport, To("/large"), [&](const engine::HttpProgress& progress) {
            last = progress;
            ++reports;
        });
    EXPECT_EQ(response.body.size(), 256u * 1024u);
    EXPECT_GE(reports, 1);
    // Fetch returns as soon as the answer is in, so the last report seen by then must already
    // cover the whole body.
    EXPECT_EQ(last.received, 256u * 1024u);
    EXPECT_EQ(last.total, 256u * 1024u);
}

TEST_F(CurlTransportTest, ATransferPastItsTimeOutEndsWithStatusZero) {
    std::promise<void> release;
    // The server keeps its handler in a copyable function object. A shared future can be copied
    // into it, while a plain future can only be moved.
    std::shared_future<void> released = release.get_future().share();
    m_server.Routes().Get("/stall", [released](const httplib::Request&, httplib::Response& res) {
        released.wait();
        res.set_content("late", "text/plain");
    });
    CurlTransport transport({.extraCaFile = m_trusted.caFile});
    HttpRequest request = To("/stall");
    // The handler never answers within this time, because it is let go only after Fetch has
    // returned.
    request.timeoutSeconds = 0.2;
    const HttpResponse response = Fetch(transport, request);
    // Releasing the handler any earlier could let an ordinary 200 answer arrive in place of the
    // time-out.
    release.set_value();
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error, "");
    EXPECT_EQ(response.body, "");
}

TEST_F(CurlTransportTest, DownloadRulesFollowHttpsRedirectsAndRefuseHttpAndOversizedBodies) {
    struct Case {
        std::string name;
        std::string url;
        bool download;
        int status;
        std::string body;
    };
    const std::string http = "http://127.0.0.1:" + std::to_string(m_server.Port());
    // A plain request returns the 302 itself. A download follows a redirect to https but refuses
    // http both as the first address and as the target of a redirect. The 4 bytes of /ping fit
    // within the limit, and the 262144 of /large do not.
    const Case cases[] = {
        {"a plain request does not follow", To("/moved").url, false, 302, ""},
        {"a download follows https", To("/moved").url, true, 201, "pong"},
        {"a download refuses a redirect to http", To("/moved-to-http").url, true, 0, ""},
        {"a download refuses http", http + "/ping", true, 0, ""},
        {"a download within the limit", To("/ping").url, true, 201, "pong"},
        {"a download past the limit", To("/large").url, true, 0, ""},
    };
    CurlTransport transport({.extraCaFile = m_trusted.caFile});
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = c.url;
        // The three settings together make a download, while a plain request keeps the defaults of
        // HttpRequest.
        if (c.download) {
            request.httpsOnly = true;
            request.followRedirects = true;
            request.maxBodyBytes = 1024;
        }
        const HttpResponse response = Fetch(transport, request);
        EXPECT_EQ(response.status, c.status) << c.name;
        // An error text is present exactly when the status is 0, so callers can test either one.
        EXPECT_EQ(response.status == 0, !response.error.empty()) << c.name;
        // The body that comes with a redirect answer is left open.
        if (c.status != 302) {
            EXPECT_EQ(response.body, c.body) << c.name;
        }
    }
}

TEST_F(CurlTransportTest, AnAbortedTransferNeverCallsBack) {
    CurlTransport transport({.extraCaFile = m_trusted.caFile});
    bool called = false;
    // Both callbacks set the same flag, so a progress report after the abort would count as a
    // failure just as a completion would.
    const engine::HttpTransferId aborted = transport.Start(
        To("/large"), [&called](HttpResponse) { called = true; },
        [&called](const engine::HttpProgress&) { called = true; });
    transport.Abort(aborted);
    // The transfer is gone as soon as Abort returns, with no Poll in between.
    EXPECT_EQ(transport.ActiveTransfers(), 0u);
    // A later transfer completes; the aborted one stays silent throughout.
    EXPECT_EQ(Fetch(transport, To("/ping")).status, 201);
    EXPECT_FALSE(called);
}

}  // namespace
