/*
 * Holds the engine's HTTP transport and URL opener and keeps both non-null: empty constructor
 * arguments select the libcurl and desktop ones, and an empty replacement is ignored.
 */
#include "engine/net/NetSystem.h"

#include "engine/net/CurlTransport.h"
#include "engine/runtime/Engine.h"

namespace engine {

NetSystem::NetSystem(std::unique_ptr<HttpTransport> transport, std::unique_ptr<UrlOpener> opener)
    : m_transport(transport ? std::move(transport) : std::make_unique<CurlTransport>()),
      m_opener(opener ? std::move(opener) : std::make_unique<DesktopUrlOpener>()) {}

NetSystem* NetSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<NetSystem>() : nullptr;
}

// The old transport is destroyed with its open transfers, and references from GetTransport end
// with it.
void NetSystem::SetTransport(std::unique_ptr<HttpTransport> transport) {
    if (transport) {
        m_transport = std::move(transport);
    }
}

void NetSystem::SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
    if (opener) {
        m_opener = std::move(opener);
    }
}

}  // namespace engine
