/*
 * Sends the settings request and routes its error, success and cache answers to one delegate.
 * GetGameSettings wraps the three delegate calls so that they depend on this object's lifetime,
 * and GameSettingsRequest fills in the request and queues it with the server.
 */
#include "settings/GameSettingsServer.h"

#include "core/facade/Umbrella.h"
#include "server/Request.h"
#include "settings/GameSettings.h"
#include "settings/SenderForwarding.h"

namespace QvGameSettings {

GameSettingsServer::GameSettingsServer(IDelegate& myDelegate)
    : BaseServer("QvGameSettings.GameSettingsServer"), m_delegate(myDelegate) {}

void GameSettingsServer::GetGameSettings(std::int32_t cacheTimeout) {
    QvServer::Requests::BaseOptions options;
    options.cacheTimeOut = cacheTimeout;
    // The callbacks hold m_alive weakly, so they can outlast this object without keeping it alive.
    // Once it is destroyed the token expires and the delegate is no longer touched, so the
    // delegate only has to live as long as this object.
    const auto forward = ForwardWhileAlive(m_alive, m_delegate);
    // The callbacks go in the order error, success, cache. The last two share a type, so swapping
    // them would still compile.
    GameSettingsRequest::RequestGameSettings(
        options, forward([](IDelegate& d, const engine::JsonTree&) { d.GetGameSettingsFail(); }),
        forward([](IDelegate& d, QvServer::Server::ResponseObjectHandler* reply) {
            d.GetGameSettingsSuccess(reply);
        }),
        forward([](IDelegate& d, QvServer::Server::ResponseObjectHandler* reply) {
            d.GetGameSettingsCache(reply);
        }));
}

void GameSettingsRequest::RequestGameSettings(const QvServer::Requests::BaseOptions& options,
                                              QvCore::Services::ServerErrorCallback errorCallback,
                                              QvCore::Services::ServerReplyCallback successCallback,
                                              QvCore::Services::ServerReplyCallback cacheCallback) {
    auto request = std::make_shared<QvServer::Server::Request>();
    request->method = "GET";
    request->endpoint = "games-settings";
    request->cacheToDisk = true;
    // The manager looks the document up with this same id in GetHit, so the two must stay equal.
    request->cacheObjectIDs = {GameSettings::GameSettings::OBJECT_ID};
    options.UpdateArgs(request->requestData.args);
    QvCore::Umbrella::Server().AddRequest(request, options.requestGroupId.value_or(""),
                                          std::move(errorCallback), std::move(successCallback),
                                          std::move(cacheCallback), options.cacheTimeOut, -1.0f);
}

}  // namespace QvGameSettings
