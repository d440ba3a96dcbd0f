/*
 * Binds a port first and then serves on a separate thread, so the port is known before any
 * request; the constructor returns once the server accepts connections or listening has ended.
 */
#include "support/https/LoopbackHttpsServer.h"

#include <httplib.h>

#include <stdexcept>

namespace testing_support {

LoopbackHttpsServer::LoopbackHttpsServer(const TestCertificates& certificates)
    : m_server(std::make_unique<httplib::SSLServer>(certificates.serverCert.c_str(),
                                                    certificates.serverKey.c_str())) {
    // Both failure checks throw before the thread starts, so no running thread is left unjoined.
    if (!m_server->is_valid()) {
        throw std::runtime_error("loopback HTTPS server: the certificate does not load");
    }
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) {
        throw std::runtime_error("loopback HTTPS server: no free port");
    }
    m_thread = std::thread([this] {
        m_server->listen_after_bind();
        // Ends the wait below if listening returns without the server being seen running.
        m_listenEnded = true;
    });
    // A stop before the accept loop runs would be lost, and the destructor would wait forever.
    while (!m_server->is_running() && !m_listenEnded) {
        std::this_thread::yield();
    }
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    // Stopping makes the listen call return; the join must finish before the server is freed,
    // since the thread uses it.
    m_server->stop();
    m_thread.join();
}

std::string LoopbackHttpsServer::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(m_port);
}

}  // namespace testing_support
