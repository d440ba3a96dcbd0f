#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/services/ServerServices.h"
#include "server/player/PlayersRequest.h"

namespace QvServer::Requests {

// Sends the player requests and reports their answers to its delegate. The delegate is held
// weakly: answers that arrive after it is gone are dropped. Main thread only.
class PlayerServer : public BaseServer {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        // A fetched or updated player.
        virtual void HandlePlayer(std::shared_ptr<Player> player,
                                  Server::ResponseObjectHandler& responseObjectHandler) = 0;
        virtual void PlayerCreated(std::shared_ptr<Player> player) = 0;
        virtual void Error() = 0;
    };

    explicit PlayerServer(std::weak_ptr<IDelegate> playerDelegate)
        : BaseServer("QvServer.Requests.PlayerServer"), m_delegate(std::move(playerDelegate)) {}

    // `locale`: the device's language code. A failed creation is reported to the crash
    // reporter before the delegate hears of it.
    void CreatePlayer(QvCore::Services::IServer& server, const std::string& locale,
                      const std::optional<engine::JsonTree>& clientABGroups);
    void GetPlayer(QvCore::Services::IServer& server, const std::string& authPlayerID);
    void UpdatePlayer(const std::string& authPlayerID, const std::string& countryCode);
    void UpdatePlayerAdvertisingID(const std::string& authPlayerID,
                                   const std::string& advertisingID);
    void UpdatePlayerVendorID(const std::string& authPlayerID, const std::string& vendorID);
    void UpdatePlayerNotificationToken(const std::string& authPlayerID, const std::string& token);
    // The answers are ignored (no caller in this game).
    void UpdateAcquisition(const std::string& playerID, const Player::Acquisition& acquisition);

    // The crash-reporter line of a failed creation: "NewPlayerError code: <code or -2>, status:
    // <status or none>".
    static std::string NewPlayerErrorLine(const engine::JsonTree& error);

private:
    void Update(const std::string& authPlayerID, const PlayersRequest::UpdateOptions& options);
    ServerReplyCallback HandlePlayerCallback() const;
    ServerErrorCallback ErrorCallback() const;

    std::weak_ptr<IDelegate> m_delegate;
};

}  // namespace QvServer::Requests
