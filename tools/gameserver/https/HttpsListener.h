#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "tools/gameserver/https/Certificates.h"

namespace httplib {
class SSLServer;
}

namespace gameserver {

// A cpp-httplib HTTPS server on 127.0.0.1, serving on its own threads from construction to
// destruction. Register handlers on Routes() before the first request.
class HttpsListener {
public:
    // `port` 0 takes a free port. Throws std::runtime_error when the certificate does not load
    // or the port cannot be bound.
    explicit HttpsListener(const Certificates& certificates, int port = 0);
    ~HttpsListener();
    HttpsListener(const HttpsListener&) = delete;
    HttpsListener& operator=(const HttpsListener&) = delete;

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

}  // namespace gameserver
