#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/services/AnalyticsServices.h"
#include "core/services/CoreServices.h"
#include "core/services/ServerServices.h"
#include "engine/object/Ref.h"
#include "server/player/PlayerServer.h"

namespace QvServer::ClientAB {
class ClientABTestSystem;
}

namespace QvServer::Server {

// The install's player account: creates the player on the first run and fetches it on later
// runs, announces it (ServerEvents::NewPlayer / GotPlayer), hands the consent record of each
// fetch or update to the consent service, and keeps the record's hashed advertising id and push
// token in step with the device. Made with std::make_shared. Main thread only.
class PlayerHandler final : public QvCore::Services::IPlayerHandler,
                            public Requests::PlayerServer::IDelegate,
                            public std::enable_shared_from_this<PlayerHandler> {
public:
    // Makers of the handler's analytics events, which the analytics service defines; the
    // program installs them. Without a maker (or when it makes none) the event is not sent.
    struct AnalyticsEvents {
        // "player_created".
        std::function<std::shared_ptr<QvCore::Services::ClosedSchema>(
            const std::string& country, const std::vector<std::string>& segmentIDs)>
            playerCreated;
        // "hashed_ad_id".
        std::function<std::shared_ptr<QvCore::Services::ClosedSchema>(const std::string& hash)>
            hashedAdvertisingID;
    };
    static void InstallAnalyticsEvents(AnalyticsEvents events);

    // Keeps the server and the device services, listens to the push-token, tracking and
    // extra-data events, then creates or fetches the player.
    void Initialise(QvCore::Services::IServer& server,
                    engine::Ref<QvCore::Services::IDeviceSettingsManager> deviceSettingsManager,
                    ClientAB::ClientABTestSystem* clientABTestSystem);
    // Creates the player when the server client has no player id, else fetches it.
    void CreateOrGetPlayer(ClientAB::ClientABTestSystem* clientABTestSystem);
    // Assigns the client A/B groups and sends the creation request with them.
    void CreatePlayer(ClientAB::ClientABTestSystem* clientABTestSystem);

    // PlayerServer::IDelegate
    void HandlePlayer(std::shared_ptr<Requests::Player> player,
                      ResponseObjectHandler& responseObjectHandler) override;
    void PlayerCreated(std::shared_ptr<Requests::Player> player) override;
    // Failed requests change nothing.
    void Error() override {}

    // Keeps a player (an absent one is ignored); the first in a run asks for the advertising id.
    void SetPlayer(std::shared_ptr<Requests::Player> player);
    void HandleIDFAReceived(bool trackingEnabled);
    // Sends the hash of the id to the server when the held player has another one (and the id
    // is not all zeros and dashes), and "hashed_ad_id" unless the player already had it.
    void GotAdvertisingIdentifier(const std::string& advertisingId, bool trackingEnabled);
    void SendADIDEvent(const std::string& hash);
    // Sends a push token that differs from the held player's.
    void GotNotificationToken(const std::string& token);
    // Keeps the "segment_ids" of a reply's extra data, as texts.
    void UpdatePlayerSegments(const engine::JsonTree& extraData);

    const std::shared_ptr<Requests::Player>& GetPlayer() const { return m_player; }
    const std::vector<std::string>& GetSegmentIDs() const { return m_segmentIDs; }

private:
    void RequestAdvertisingID();
    static AnalyticsEvents& InstalledAnalyticsEvents();

    std::unique_ptr<Requests::PlayerServer> m_playerServer;
    std::shared_ptr<Requests::Player> m_player;
    bool m_requestedAdvertisingIDThisBoot = false;
    QvCore::Services::IServer* m_server = nullptr;
    engine::Ref<QvCore::Services::IDeviceSettingsManager> m_deviceSettingsManager;
    std::vector<std::string> m_segmentIDs;
    std::vector<QvCore::Events::ScopedSubscription> m_subscriptions;
};

}  // namespace QvServer::Server
