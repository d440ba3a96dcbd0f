/*
 * Runs a cpp-httplib TLS server on the loopback address. The constructor binds the port, starts
 * the accept loop on m_thread and returns once that loop is running or has ended; the destructor
 * stops the server and joins the thread.
 */
#include "tools/gameserver/https/HttpsListener.h"

#include <httplib.h>

#include <stdexcept>

namespace gameserver {

HttpsListener::HttpsListener(const Certificates& certificates, int port)
    : m_server(std::make_unique<httplib::SSLServer>(certificates.serverCert.c_str(),
                                                    certificates.serverKey.c_str())) {
    if (!m_server->is_valid()) {
        throw std::runtime_error("HTTPS server: the certificate does not load");
    }
    if (port == 0) {
        m_port = m_server->bind_to_any_port("127.0.0.1");
    } else if (m_server->bind_to_port("127.0.0.1", port)) {
        m_port = port;
    }
    // m_port stays 0 when a fixed port cannot be bound, and bind_to_any_port returns a negative
    // number on failure, so one test covers both.
    if (m_port <= 0) {
        throw std::runtime_error(port == 0 ? "HTTPS server: no free port"
                                           : "HTTPS server: port " + std::to_string(port) +
                                                 " cannot be bound");
    }
    m_thread = std::thread([this] {
        m_server->listen_after_bind();
        m_listenEnded = true;
    });
    // A stop before the accept loop runs would be lost, and the destructor would wait forever.
    while (!m_server->is_running() && !m_listenEnded) {
        std::this_thread::yield();
    }
}

HttpsListener::~HttpsListener() {
    m_server->stop();
    m_thread.join();
}

std::string HttpsListener::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(m_port);
}

}  // namespace gameserver
