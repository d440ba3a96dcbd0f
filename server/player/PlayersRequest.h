#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/player/Player.h"
#include "server/requests/RequestBuilder.h"

namespace QvServer::Requests {

// The requests of the "users" endpoint.
class PlayersRequest {
public:
    // Saves the credentials of a newly created player from its creation answer; false when the
    // answer holds no usable player id or creation key (then nothing is saved).
    using NewUserCreatedCallback = std::function<bool(const Server::ResponseObjectHandler&)>;

    class UsersOptions : public BaseOptions {
    public:
        explicit UsersOptions(std::vector<std::string> ids) : playerIDs(std::move(ids)) {}
        // Then "player_ids".
        void UpdateArgs(engine::JsonTree& args) const override;

        std::vector<std::string> playerIDs;
    };

    // Each value is sent only when it is not empty.
    class UpdateOptions : public BaseOptions {
    public:
        // Then, in this order: "country", "facebook_auth_code", "facebook_id",
        // "facebook_business_token", "name", "push_notification_token", "advertising_id",
        // "vendor_id", "adjust_id".
        void UpdateArgs(engine::JsonTree& args) const override;

        std::string countryCode;
        std::string facebookAuthCode;
        std::string businessToken;
        std::string name;
        std::string facebookID;
        std::string notificationToken;
        std::string advertisingID;
        std::string vendorID;
        std::string adjustID;
    };

    class UpdatePlayerAcquisitionDataOptions : public BaseOptions {
    public:
        UpdatePlayerAcquisitionDataOptions(std::string player, Player::Acquisition data)
            : playerID(std::move(player)), acquisition(std::move(data)) {}
        // Then "acquisition": every key of the record.
        void UpdateArgs(engine::JsonTree& args) const override;
        const std::string& GetPlayerID() const { return playerID; }

        std::string playerID;
        Player::Acquisition acquisition;
    };

    // The social sign-in; its arguments are the base ones, its payload replaces parts of the
    // authentication payload.
    class FBAuthOptions : public BaseOptions {
    public:
        FBAuthOptions(std::string authPlayerId, std::string facebookId, std::string businessToken,
                      std::string authToken, std::string installId, std::string locale,
                      std::string gameId, std::string gameEditionId,
                      std::string gameEditionVersion);
        // "auth_player_id", "facebook_id", "facebook_business_token", "facebook_auth_code",
        // "install_id", "locale", "game_id", "game_edition_id", "game_edition_version".
        engine::JsonTree GeneratePayload() const;

        std::string authPlayerId;
        std::string facebookId;
        std::string businessToken;
        std::string authToken;
        std::string installId;
        std::string locale;
        std::string gameId;
        std::string gameEditionId;
        std::string gameEditionVersion;
    };

    static void SetNewUserCreatedServerCallback(NewUserCreatedCallback callback);

    // POST "users", forced and unsigned by a player: "locale", the A/B groups (test id to group
    // letter) when given, and the vendor id go over the authentication payload. A success is
    // passed on only once the new player's credentials are saved; an answer without a player or
    // without usable credentials reaches the error callback instead.
    static std::string CreateUser(QvCore::Services::IServer& server, const std::string& locale,
                                  ServerErrorCallback errorCallback,
                                  ServerReplyCallback successCallback,
                                  ServerReplyCallback cacheCallback,
                                  const std::optional<engine::JsonTree>& abGroupHashTable);
    // GET "users/<id>", sent also while requests are frozen.
    static std::string GetUsers(QvCore::Services::IServer& server, const std::string& authPlayerID,
                                const UsersOptions& requestOptions,
                                ServerErrorCallback errorCallback,
                                ServerReplyCallback successCallback,
                                ServerReplyCallback cacheCallback);
    // PUT "users/<id>".
    static std::string UpdateUser(const std::string& authPlayerID,
                                  const UpdateOptions& requestOptions,
                                  ServerErrorCallback errorCallback,
                                  ServerReplyCallback successCallback,
                                  ServerReplyCallback cacheCallback);
    // PUT "users/<id>" with the acquisition record (no caller in this game).
    static std::string UpdatePlayerAcquisitionData(
        const UpdatePlayerAcquisitionDataOptions& options, ServerErrorCallback errorCallback,
        ServerReplyCallback successCallback);
    // POST "users/facebook-authenticate" (no caller in this game).
    static std::string FacebookaAuthenticate(const FBAuthOptions& options,
                                             ServerErrorCallback errorCallback,
                                             ServerReplyCallback successCallback,
                                             ServerReplyCallback cacheCallback);

private:
    static NewUserCreatedCallback& NewUserCreatedServerCallback();
};

}  // namespace QvServer::Requests
