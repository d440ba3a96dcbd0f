/*
 * Keeps one player record in step with the server and the device. Initialise wires the
 * subscriptions and then starts either a creation or a fetch; the answers come back through the
 * delegate methods, which pass the record to SetPlayer and announce it. The first record held
 * leads to an advertising id request, whose result is hashed and compared with the record. Updates
 * do not touch the held record themselves: it changes when their answer returns through
 * HandlePlayer.
 */
#include "server/player/PlayerHandler.h"

#include <regex>

#include "core/device/AppDelegateLoudspeaker.h"
#include "core/device/DeviceSettings.h"
#include "core/facade/Umbrella.h"
#include "core/utils/Hashing.h"
#include "engine/log/Log.h"
#include "server/ResponseObjectHandler.h"
#include "server/abtest/ClientABTestSystem.h"
#include "server/events/ServerEvents.h"
#include "server/requests/GDPRConsentRecord.h"

namespace QvServer::Server {
namespace {

// An advertising id of only zeros and dashes is what a device gives when tracking is off.
bool IsRealAdvertisingId(const std::string& advertisingId) {
    // Matches one character that is neither "0" nor "-", so "0000-0000" and an empty id fail while
    // "00a0-0000" passes. The regex is static so that it is built only once.
    static const std::regex kNotZeroOrDash("[^0-]");
    return std::regex_search(advertisingId, kNotZeroOrDash);
}

// A maker may return null, which means there is nothing to send.
void SendEvent(std::shared_ptr<QvCore::Services::ClosedSchema> event) {
    if (event) {
        QvCore::Umbrella::Analytics().AddEvent(std::move(event));
    }
}

template <class... Args, class Listener>
QvCore::Events::ScopedSubscription Listen(QvCore::Events::Event<Args...>& event,
                                          Listener listener) {
    // The event is paired with the subscription it returned, so the caller has to store the result
    // for as long as it wants to listen.
    return {event, event.Subscribe(std::move(listener))};
}

}  // namespace

PlayerHandler::AnalyticsEvents& PlayerHandler::InstalledAnalyticsEvents() {
    // A function-local static is built on first use, so makers can be installed before any handler
    // exists.
    static AnalyticsEvents events;
    return events;
}

void PlayerHandler::InstallAnalyticsEvents(AnalyticsEvents events) {
    InstalledAnalyticsEvents() = std::move(events);
}

void PlayerHandler::Initialise(
    QvCore::Services::IServer& server,
    engine::Ref<QvCore::Services::IDeviceSettingsManager> deviceSettingsManager,
    ClientAB::ClientABTestSystem* clientABTestSystem) {
    m_server = &server;
    m_deviceSettingsManager = std::move(deviceSettingsManager);
    // weak_from_this gives a usable pointer only once a shared_ptr owns the handler, which is why
    // this happens here and not in a constructor. With an empty pointer every answer would be
    // dropped.
    m_playerServer = std::make_unique<Requests::PlayerServer>(weak_from_this());
    // The listeners hold the handler weakly, so a subscription neither keeps it alive nor calls
    // into it after it is gone.
    const std::weak_ptr<PlayerHandler> self = weak_from_this();
    m_subscriptions.push_back(
        Listen(QvCore::Device::AppDelegateLoudspeaker::RegisteredForRemoteNotifications(),
               [self](const std::string& token) {
                   if (const auto handler = self.lock()) {
                       handler->GotNotificationToken(token);
                   }
               }));
    m_subscriptions.push_back(
        Listen(QvCore::Device::DeviceSettings::IDFAReceived(), [self](bool trackingEnabled) {
            if (const auto handler = self.lock()) {
                handler->HandleIDFAReceived(trackingEnabled);
            }
        }));
    m_subscriptions.push_back(
        Listen(Events::ServerEvents::ExtraData(), [self](const engine::JsonTree& extraData) {
            if (const auto handler = self.lock()) {
                handler->UpdatePlayerSegments(extraData);
            }
        }));
    // This comes last because it uses m_server and m_playerServer, and because the listeners
    // should be in place before the first answer arrives.
    CreateOrGetPlayer(clientABTestSystem);
}

void PlayerHandler::CreateOrGetPlayer(ClientAB::ClientABTestSystem* clientABTestSystem) {
    const std::string playerID = m_server->GetPlayerID();
    if (playerID.empty()) {
        CreatePlayer(clientABTestSystem);
    } else {
        m_playerServer->GetPlayer(*m_server, playerID);
    }
}

void PlayerHandler::CreatePlayer(ClientAB::ClientABTestSystem* clientABTestSystem) {
    // Without an A/B test system the groups stay absent, and the creation payload then has no
    // "client_ab_groups" key at all.
    const std::optional<engine::JsonTree> groups =
        clientABTestSystem ? clientABTestSystem->AssignGroups() : std::nullopt;
    // Without a manager or settings the locale is sent as an empty string.
    QvCore::Services::IDeviceSettings* settings =
        m_deviceSettingsManager ? m_deviceSettingsManager->Settings() : nullptr;
    m_playerServer->CreatePlayer(*m_server, settings ? settings->GetLanguageCode() : std::string(),
                                 groups);
}

void PlayerHandler::PlayerCreated(std::shared_ptr<Requests::Player> player) {
    // The test is on the std::function itself, so an uninstalled maker skips the event. The
    // segment ids are those kept from the latest extra data, or an empty list if none has arrived.
    if (const auto& make = InstalledAnalyticsEvents().playerCreated) {
        SendEvent(make(player ? player->country : "", m_segmentIDs));
    }
    // SetPlayer receives its own copy of the pointer, and runs first so that listeners of the
    // event already find the new record through GetPlayer.
    SetPlayer(player);
    Events::ServerEvents::SendNewPlayerEvent(player);
}

void PlayerHandler::HandlePlayer(std::shared_ptr<Requests::Player> player,
                                 ResponseObjectHandler& responseObjectHandler) {
    // A null player leaves the earlier record in place, yet the consent record is still passed on
    // and the event still sent, so its listeners must expect null.
    SetPlayer(player);
    QvCore::Umbrella::GDPR().SetConsentRecord(
        responseObjectHandler.GetHelperObject<Requests::GDPRConsentRecord>());
    Events::ServerEvents::SendGotPlayerEvent(player);
}

void PlayerHandler::SetPlayer(std::shared_ptr<Requests::Player> player) {
    if (!player) {
        return;
    }
    m_player = std::move(player);
    // Every update answer also ends up here, so without this flag each one would start another
    // advertising id request.
    if (!m_requestedAdvertisingIDThisBoot) {
        RequestAdvertisingID();
    }
}

void PlayerHandler::HandleIDFAReceived(bool) {
    // Asks again even if this run already has, since the id may differ after the tracking answer;
    // the flag only limits SetPlayer.
    RequestAdvertisingID();
}

void PlayerHandler::RequestAdvertisingID() {
    m_requestedAdvertisingIDThisBoot = true;
    // dynamic_cast turns a null pointer into null, so the one check below covers a missing
    // manager, missing settings and settings of another type.
    auto* settings = dynamic_cast<QvCore::Device::DeviceSettings*>(
        m_deviceSettingsManager ? m_deviceSettingsManager->Settings() : nullptr);
    if (!settings) {
        return;
    }
    settings->RunAdvertisingIdPlugin(
        [self = weak_from_this()](const std::string& advertisingId, bool trackingEnabled) {
            if (const auto handler = self.lock()) {
                handler->GotAdvertisingIdentifier(advertisingId, trackingEnabled);
            }
        });
}

void PlayerHandler::GotAdvertisingIdentifier(const std::string& advertisingId, bool) {
    engine::Result<std::string> hash = QvCore::Utils::Encryption::CalculateMD5Hash(advertisingId);
    if (!hash) {
        engine::Log::Error("player: the advertising id could not be hashed: " + hash.ErrorText());
        return;
    }
    if (m_player) {
        // The record stores the hash, so hashes are compared. An equal one ends here, with neither
        // an update nor an event.
        if (m_player->advertisingID == *hash) {
            return;
        }
        // The raw id has to be tested, because the hash of an all-zero id no longer looks like
        // zeros.
        if (IsRealAdvertisingId(advertisingId)) {
            m_playerServer->UpdatePlayerAdvertisingID(m_server->GetPlayerID(), *hash);
        }
    }
    // Also reached with no player held or with an all-zero id; in those cases the event goes out
    // without an update.
    SendADIDEvent(*hash);
}

void PlayerHandler::SendADIDEvent(const std::string& hash) {
    if (const auto& make = InstalledAnalyticsEvents().hashedAdvertisingID) {
        SendEvent(make(hash));
    }
}

void PlayerHandler::GotNotificationToken(const std::string& token) {
    // The comparison is with the server's record, so the same token arriving again before the
    // update is answered is sent again.
    if (m_player && m_player->pushNotificationToken != token) {
        m_playerServer->UpdatePlayerNotificationToken(m_server->GetPlayerID(), token);
    }
}

void PlayerHandler::UpdatePlayerSegments(const engine::JsonTree& extraData) {
    // Anything but an object yields end(), so the check below handles a wrong type and a missing
    // key alike.
    const auto found = extraData.is_object() ? extraData.find("segment_ids") : extraData.end();
    if (found == extraData.end() || !found->is_array()) {
        return;
    }
    std::vector<std::string> segmentIDs;
    // Strings are read directly because dump() would put quotes around them: ["a", 7] becomes the
    // texts a and 7.
    for (const engine::JsonTree& id : *found) {
        segmentIDs.push_back(id.is_string() ? id.get<std::string>() : id.dump());
    }
    // The new list replaces the old one, so an empty array clears it, while extra data without the
    // key keeps what was there.
    m_segmentIDs = std::move(segmentIDs);
}

}  // namespace QvServer::Server
