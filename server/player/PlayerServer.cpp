/*
 * Turns player operations into PlayersRequest calls and routes their answers to a delegate.
 * Creation has callbacks of its own, because it answers through PlayerCreated and reports
 * failures; fetches and single-field updates share one pair that ends in HandlePlayer or Error.
 * The callbacks capture a copy of the weak delegate pointer and not this object, so they stay
 * valid even if it is destroyed before the answer.
 */
#include "server/player/PlayerServer.h"

#include "engine/sdk/CrashReporter.h"
#include "server/ResponseObjectHandler.h"

namespace QvServer::Requests {
namespace {

// A non-object, a missing key and a null value all give the absent text. Strings are returned
// without quotes and other values as JSON, so a numeric code 404 becomes 404.
std::string TextOf(const engine::JsonTree& error, const char* key, const char* absent) {
    const auto found = error.is_object() ? error.find(key) : error.end();
    if (found == error.end() || found->is_null()) {
        return absent;
    }
    return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

std::string PlayerServer::NewPlayerErrorLine(const engine::JsonTree& error) {
    // Errors that CreateUser makes itself hold only a "status", so their line reads
    // "NewPlayerError code: -2, status: The creation answer holds no player".
    return "NewPlayerError code: " + TextOf(error, "code", "-2") +
           ", status: " + TextOf(error, "status", "none");
}

ServerReplyCallback PlayerServer::HandlePlayerCallback() const {
    return [weakDelegate = m_delegate](Server::ResponseObjectHandler* reply) {
        // Locking keeps the delegate alive for the length of the call. A null reply is dropped
        // without a call to Error.
        const std::shared_ptr<IDelegate> delegate = weakDelegate.lock();
        if (delegate && reply) {
            // The first hit can be absent, so HandlePlayer has to accept a null player.
            delegate->HandlePlayer(reply->GetHitFromIndex<Player>(0), *reply);
        }
    };
}

ServerErrorCallback PlayerServer::ErrorCallback() const {
    // The delegate learns only that the request failed; the error's content is dropped here.
    return [weakDelegate = m_delegate](const engine::JsonTree&) {
        if (const std::shared_ptr<IDelegate> delegate = weakDelegate.lock()) {
            delegate->Error();
        }
    };
}

void PlayerServer::CreatePlayer(QvCore::Services::IServer& server, const std::string& locale,
                                const std::optional<engine::JsonTree>& clientABGroups) {
    auto newPlayerSuccess = [weakDelegate = m_delegate](Server::ResponseObjectHandler* reply) {
        const std::shared_ptr<IDelegate> delegate = weakDelegate.lock();
        if (delegate && reply) {
            // CreateUser has already checked that the reply has a player at index 0 before it
            // calls this.
            delegate->PlayerCreated(reply->GetHitFromIndex<Player>(0));
        }
    };
    auto newPlayerError = [weakDelegate = m_delegate](const engine::JsonTree& error) {
        // The report comes before the delegate is locked, so a failed creation is recorded even
        // when nobody is left to hear of it.
        engine::CrashReporter::Log(NewPlayerErrorLine(error));
        engine::CrashReporter::RecordException("NewPlayerError");
        if (const std::shared_ptr<IDelegate> delegate = weakDelegate.lock()) {
            delegate->Error();
        }
    };
    PlayersRequest::CreateUser(server, locale, std::move(newPlayerError),
                               std::move(newPlayerSuccess), {}, clientABGroups);
}

void PlayerServer::GetPlayer(QvCore::Services::IServer& server, const std::string& authPlayerID) {
    // The id is passed twice: once as the player the request is made for, and once as the single
    // entry of "player_ids".
    PlayersRequest::GetUsers(server, authPlayerID, PlayersRequest::UsersOptions({authPlayerID}),
                             ErrorCallback(), HandlePlayerCallback(), {});
}

// The common end of the update methods. Each caller fills one field of fresh options, and since
// empty fields are left out, the request changes just that value. The answer arrives through
// HandlePlayer like a fetched player.
void PlayerServer::Update(const std::string& authPlayerID,
                          const PlayersRequest::UpdateOptions& options) {
    PlayersRequest::UpdateUser(authPlayerID, options, ErrorCallback(), HandlePlayerCallback(), {});
}

void PlayerServer::UpdatePlayer(const std::string& authPlayerID, const std::string& countryCode) {
    PlayersRequest::UpdateOptions options;
    options.countryCode = countryCode;
    Update(authPlayerID, options);
}

void PlayerServer::UpdatePlayerAdvertisingID(const std::string& authPlayerID,
                                             const std::string& advertisingID) {
    PlayersRequest::UpdateOptions options;
    options.advertisingID = advertisingID;
    Update(authPlayerID, options);
}

void PlayerServer::UpdatePlayerVendorID(const std::string& authPlayerID,
                                        const std::string& vendorID) {
    PlayersRequest::UpdateOptions options;
    options.vendorID = vendorID;
    Update(authPlayerID, options);
}

void PlayerServer::UpdatePlayerNotificationToken(const std::string& authPlayerID,
                                                 const std::string& token) {
    PlayersRequest::UpdateOptions options;
    options.notificationToken = token;
    Update(authPlayerID, options);
}

void PlayerServer::UpdateAcquisition(const std::string& playerID,
                                     const Player::Acquisition& acquisition) {
    // Both callbacks are deliberately empty functions, so neither outcome reaches the delegate.
    PlayersRequest::UpdatePlayerAcquisitionData(
        PlayersRequest::UpdatePlayerAcquisitionDataOptions(playerID, acquisition),
        [](const engine::JsonTree&) {}, [](Server::ResponseObjectHandler*) {});
}

}  // namespace QvServer::Requests
