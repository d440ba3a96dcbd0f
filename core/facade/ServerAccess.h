#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/facade/AccessBase.h"
#include "core/services/ServerServices.h"
#include "core/services/SettingsServices.h"

namespace QvCore::Facade {

// The server client behind the facade. Every operation needs its service; without it requests
// are dropped (empty queue key) and the queries answer empty texts and false.
class ServerAccess : public AccessBase {
public:
    ServerAccess() : AccessBase("Server") {}
    ServerAccess(std::shared_ptr<Services::IServer> server,
                 std::shared_ptr<Services::IClientABTestSystem> clientABTestSystem,
                 std::shared_ptr<Services::IPlayerHandler> playerHandler);

    // The queue key. cacheTimeout in milliseconds, responseTimeout in seconds (-1: none).
    std::string AddRequest(std::shared_ptr<QvServer::Server::Request> request,
                           const std::string& groupId, Services::ServerErrorCallback errorCallback,
                           Services::ServerReplyCallback finishedCallback,
                           Services::ServerReplyCallback cacheCallback, std::int64_t cacheTimeout,
                           float responseTimeout = -1.0f);
    // Writes the cache file on the calling thread.
    void WriteOutCache();
    bool GetHasAuthPlayer();
    std::string GetPlayerID();
    std::string GetInstallID();
    std::string GetPlatformID();
    bool GetIsLiveEnvironment();
    std::string GetClientABGroupIDFromTestID(const std::string& testID);

private:
    std::shared_ptr<Services::IServer> m_server;
    std::shared_ptr<Services::IClientABTestSystem> m_clientABTestSystem;
    std::shared_ptr<Services::IPlayerHandler> m_playerHandler;
};

// The remote settings behind the facade; nullptr without the settings manager.
class GameSettingsAccess : public AccessBase {
public:
    GameSettingsAccess() : AccessBase("GameSettings") {}
    explicit GameSettingsAccess(std::shared_ptr<Services::IGameSettingsManager> manager)
        : AccessBase("GameSettings"), m_manager(std::move(manager)) {}

    std::shared_ptr<QvGameSettings::GameSettings::GameSettings> GetGameSettings();

private:
    std::shared_ptr<Services::IGameSettingsManager> m_manager;
};

}  // namespace QvCore::Facade
