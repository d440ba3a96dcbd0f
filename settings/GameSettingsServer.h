#pragma once

#include <cstdint>
#include <memory>

#include "core/services/ServerServices.h"
#include "server/requests/BaseOptions.h"

namespace QvGameSettings {

// Sends the settings request and hands its answers to its delegate. Answers that arrive after
// the sender is gone are dropped. Main thread only.
class GameSettingsServer : public QvServer::Requests::BaseServer {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void GetGameSettingsSuccess(
            QvServer::Server::ResponseObjectHandler* objHandler) = 0;
        virtual void GetGameSettingsCache(QvServer::Server::ResponseObjectHandler* objHandler) = 0;
        virtual void GetGameSettingsFail() = 0;
    };

    explicit GameSettingsServer(IDelegate& myDelegate);

    // cacheTimeout in ms: a cached answer younger than this is the answer, and nothing is sent.
    void GetGameSettings(std::int32_t cacheTimeout);

private:
    IDelegate& m_delegate;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// GET "games-settings" with the options' arguments, cached to disk under the id "settings".
class GameSettingsRequest {
public:
    static void RequestGameSettings(const QvServer::Requests::BaseOptions& options,
                                    QvCore::Services::ServerErrorCallback errorCallback,
                                    QvCore::Services::ServerReplyCallback successCallback,
                                    QvCore::Services::ServerReplyCallback cacheCallback);
};

}  // namespace QvGameSettings
