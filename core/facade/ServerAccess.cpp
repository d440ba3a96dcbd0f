/*
 * Forwards calls to the server client, the A/B test system and the settings manager, which the
 * access objects share through shared pointers. Each ServerAccess operation passes its raw pointer
 * and its own name to Require and goes on only when it gets a pointer back, so a
 * default-constructed object still answers. GameSettingsAccess tests its manager directly instead.
 * Nothing is cached here: each query asks the service again.
 */
#include "core/facade/ServerAccess.h"

namespace QvCore::Facade {

using Services::IServer;

ServerAccess::ServerAccess(std::shared_ptr<IServer> server,
                           std::shared_ptr<Services::IClientABTestSystem> clientABTestSystem,
                           std::shared_ptr<Services::IPlayerHandler> playerHandler)
    : AccessBase("Server"),
      m_server(std::move(server)),
      m_clientABTestSystem(std::move(clientABTestSystem)),
      m_playerHandler(std::move(playerHandler)) {}

// The callbacks are taken by value and moved on to the queue. Without a server they are released
// uncalled, so a caller waiting for a reply has to check for the empty key.
std::string ServerAccess::AddRequest(std::shared_ptr<QvServer::Server::Request> request,
                                     const std::string& groupId,
                                     Services::ServerErrorCallback errorCallback,
                                     Services::ServerReplyCallback finishedCallback,
                                     Services::ServerReplyCallback cacheCallback,
                                     std::int64_t cacheTimeout, float responseTimeout) {
    IServer* server = Require(m_server.get(), "AddRequest");
    if (!server) {
        return {};
    }
    return server->QueueRequest(std::move(request), groupId, std::move(errorCallback),
                                std::move(finishedCallback), std::move(cacheCallback), cacheTimeout,
                                responseTimeout);
}

void ServerAccess::WriteOutCache() {
    if (IServer* server = Require(m_server.get(), "WriteOutCache")) {
        server->WriteOutCache(false);
    }
}

bool ServerAccess::GetHasAuthPlayer() {
    IServer* server = Require(m_server.get(), "GetHasAuthPlayer");
    // The && stops before the null server is used. An empty player ID counts as having no player.
    return server && !server->GetPlayerID().empty();
}

std::string ServerAccess::GetPlayerID() {
    IServer* server = Require(m_server.get(), "GetPlayerID");
    return server ? server->GetPlayerID() : std::string();
}

std::string ServerAccess::GetInstallID() {
    IServer* server = Require(m_server.get(), "GetInstallID");
    return server ? server->GetInstallID() : std::string();
}

std::string ServerAccess::GetPlatformID() {
    IServer* server = Require(m_server.get(), "GetPlatformID");
    // The platform ID given out here is the server's game edition ID.
    return server ? server->GetGameEditionID() : std::string();
}

bool ServerAccess::GetIsLiveEnvironment() {
    IServer* server = Require(m_server.get(), "GetIsLiveEnvironment");
    // False means either a non-live environment or no server; the result does not tell the two
    // apart.
    return server && server->IsCurrentEnvironmentLive();
}

std::string ServerAccess::GetClientABGroupIDFromTestID(const std::string& testID) {
    Services::IClientABTestSystem* system =
        Require(m_clientABTestSystem.get(), "GetClientABGroupIDFromTestID");
    return system ? system->GetGroupIDFromTestID(testID) : std::string();
}

std::shared_ptr<QvGameSettings::GameSettings::GameSettings> GameSettingsAccess::GetGameSettings() {
    // A missing manager gives nullptr, so callers must test the result before using it.
    return m_manager ? m_manager->GetGameSettings() : nullptr;
}

}  // namespace QvCore::Facade
