#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "support/https/TestCertificates.h"

namespace httplib {
class SSLServer;
}

namespace testing_support {

// An HTTPS server on 127.0.0.1 at a free port, serving on its own thread from construction to
// destruction. Register handlers on Routes() before the first request.
class LoopbackHttpsServer {
public:
    explicit LoopbackHttpsServer(const TestCertificates& certificates);
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    httplib::SSLServer& Routes() { return *m_server; }
    int Port() const { return m_port; }
    // "https://127.0.0.1:<port>"
    std::string BaseUrl() const;

private:
    std::unique_ptr<httplib::SSLServer> m_server;
    int m_port = 0;
    std::atomic<bool> m_listenEnded{false};
    std::thread m_thread;
};

}  // namespace testing_support
