#pragma once

#include <memory>

#include "engine/net/HttpTransport.h"
#include "engine/net/UrlOpener.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

// The engine's network facilities: the HTTP transport, polled at the start of every frame so
// that answers reach their callbacks on the main thread, and the URL opener. Main thread only.
class NetSystem final : public EngineSystem {
public:
    // A CurlTransport and the desktop opener when empty.
    explicit NetSystem(std::unique_ptr<HttpTransport> transport = nullptr,
                       std::unique_ptr<UrlOpener> opener = nullptr);
    NetSystem(const NetSystem&) = delete;
    NetSystem& operator=(const NetSystem&) = delete;

    // The current engine's net system, or nullptr.
    static NetSystem* Current();

    void BeginFrame() override { m_transport->Poll(); }

    HttpTransport& GetTransport() { return *m_transport; }
    void SetTransport(std::unique_ptr<HttpTransport> transport);
    UrlOpener& GetUrlOpener() { return *m_opener; }
    void SetUrlOpener(std::unique_ptr<UrlOpener> opener);

private:
    std::unique_ptr<HttpTransport> m_transport;
    std::unique_ptr<UrlOpener> m_opener;
};

}  // namespace engine
