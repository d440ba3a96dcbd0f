/*
 * Builds the requests of the "users" endpoint and queues them. Option objects write their
 * arguments into a JSON tree, starting with those of the base class, and BuildRequest takes the
 * options to make the request. Creation differs: it fills its request by hand, since no player id
 * exists yet, and wraps the success callback so that credentials are saved before anyone hears of
 * the new player. CreateUser and GetUsers queue on the server they are given, while the others go
 * through AddRequest.
 */
#include "server/player/PlayersRequest.h"

#include "core/device/VendorID.h"
#include "server/ResponseObjectHandler.h"

namespace QvServer::Requests {
namespace {

// An empty string means "not set", so the key is left out. An update therefore cannot blank a
// value on the server by passing an empty one.
void SetWhenNotEmpty(engine::JsonTree& args, const char* key, const std::string& value) {
    if (!value.empty()) {
        args[key] = value;
    }
}

}  // namespace

void PlayersRequest::UsersOptions::UpdateArgs(engine::JsonTree& args) const {
    BaseOptions::UpdateArgs(args);
    // Written without a check, so an empty list is sent as an empty array.
    args["player_ids"] = playerIDs;
}

// With only vendorID set to "abc", the tree gains "vendor_id": "abc" beside the base arguments and
// nothing else.
void PlayersRequest::UpdateOptions::UpdateArgs(engine::JsonTree& args) const {
    BaseOptions::UpdateArgs(args);
    SetWhenNotEmpty(args, "country", countryCode);
    SetWhenNotEmpty(args, "facebook_auth_code", facebookAuthCode);
    SetWhenNotEmpty(args, "facebook_id", facebookID);
    SetWhenNotEmpty(args, "facebook_business_token", businessToken);
    SetWhenNotEmpty(args, "name", name);
    SetWhenNotEmpty(args, "push_notification_token", notificationToken);
    SetWhenNotEmpty(args, "advertising_id", advertisingID);
    SetWhenNotEmpty(args, "vendor_id", vendorID);
    SetWhenNotEmpty(args, "adjust_id", adjustID);
}

void PlayersRequest::UpdatePlayerAcquisitionDataOptions::UpdateArgs(engine::JsonTree& args) const {
    BaseOptions::UpdateArgs(args);
    // The tree is generated from a temporary copy, so these const options stay unchanged.
    args["acquisition"] = Player::Acquisition(acquisition).GenerateHashTable(false);
}

// All nine parameters are strings, so the compiler cannot notice two swapped arguments; check the
// order at each call. They share the members' names, and inside a constructor body those names
// would mean the parameters, already moved from.
PlayersRequest::FBAuthOptions::FBAuthOptions(std::string authPlayerId, std::string facebookId,
                                             std::string businessToken, std::string authToken,
                                             std::string installId, std::string locale,
                                             std::string gameId, std::string gameEditionId,
                                             std::string gameEditionVersion)
    : authPlayerId(std::move(authPlayerId)),
      facebookId(std::move(facebookId)),
      businessToken(std::move(businessToken)),
      authToken(std::move(authToken)),
      installId(std::move(installId)),
      locale(std::move(locale)),
      gameId(std::move(gameId)),
      gameEditionId(std::move(gameEditionId)),
      gameEditionVersion(std::move(gameEditionVersion)) {}

// Unlike UpdateOptions, this keeps empty values: all nine keys are present whatever the fields
// hold.
engine::JsonTree PlayersRequest::FBAuthOptions::GeneratePayload() const {
    return engine::JsonTree{{"auth_player_id", authPlayerId},
                            {"facebook_id", facebookId},
                            {"facebook_business_token", businessToken},
                            {"facebook_auth_code", authToken},
                            {"install_id", installId},
                            {"locale", locale},
                            {"game_id", gameId},
                            {"game_edition_id", gameEditionId},
                            {"game_edition_version", gameEditionVersion}};
}

PlayersRequest::NewUserCreatedCallback& PlayersRequest::NewUserCreatedServerCallback() {
    // Shared by the whole program and empty until SetNewUserCreatedServerCallback is called;
    // setting it again replaces the earlier function.
    static NewUserCreatedCallback callback;
    return callback;
}

void PlayersRequest::SetNewUserCreatedServerCallback(NewUserCreatedCallback callback) {
    NewUserCreatedServerCallback() = std::move(callback);
}

std::string PlayersRequest::CreateUser(QvCore::Services::IServer& server, const std::string& locale,
                                       ServerErrorCallback errorCallback,
                                       ServerReplyCallback successCallback,
                                       ServerReplyCallback cacheCallback,
                                       const std::optional<engine::JsonTree>& abGroupHashTable) {
    auto request = std::make_shared<Server::Request>();
    request->method = "POST";
    request->endpoint = "users";
    request->forceDoRequest = true;
    // This assigns the whole tree, so it must come before the lines that add keys, or it would
    // wipe them out.
    request->unAuthPayload = engine::JsonTree{{"locale", locale}};
    if (abGroupHashTable) {
        request->unAuthPayload["client_ab_groups"] = *abGroupHashTable;
    }
    request->unAuthPayload["vendor_id"] = QvCore::Device::VendorID::Get();
    // The callbacks are captured by copy because errorCallback is also handed to the queue below.
    // It can thus be reached in two ways: by a failed request, or by an answer that arrived but
    // cannot be used.
    auto finished = [errorCallback, successCallback](Server::ResponseObjectHandler* reply) {
        // Gives the error the shape of a JSON object with a "status", so error callbacks can read
        // it as they would a server error. The reference capture is fine because the helper is
        // used only inside this call.
        const auto fail = [&errorCallback](const char* status) {
            if (errorCallback) {
                errorCallback(engine::JsonTree{{"status", status}});
            }
        };
        // The null test has to stand first, as the second half reads from the reply.
        if (!reply || !reply->GetHitFromIndex<Player>(0)) {
            fail("The creation answer holds no player");
            return;
        }
        // Looked up when the answer arrives, not when the request is queued, so a function
        // installed in between is used. With none installed the credential step is skipped and the
        // success goes on.
        const NewUserCreatedCallback& saveCredentials = NewUserCreatedServerCallback();
        if (saveCredentials && !saveCredentials(*reply)) {
            fail("The creation answer holds no usable player id or creation key");
            return;
        }
        // Runs after the credentials step because success handlers may at once send updates under
        // the new player's id, as PlayerHandler does with the advertising id.
        if (successCallback) {
            successCallback(reply);
        }
    };
    // Moving errorCallback here leaves the wrapper intact, since it holds its own copy.
    return server.QueueRequest(std::move(request), "", std::move(errorCallback),
                               std::move(finished), std::move(cacheCallback), 0, -1.0f);
}

std::string PlayersRequest::GetUsers(QvCore::Services::IServer& server,
                                     const std::string& authPlayerID,
                                     const UsersOptions& requestOptions,
                                     ServerErrorCallback errorCallback,
                                     ServerReplyCallback successCallback,
                                     ServerReplyCallback cacheCallback) {
    std::shared_ptr<Server::Request> request =
        BuildRequest("GET", "users", requestOptions, authPlayerID);
    // Set on the built request before it is queued. UpdateUser does not set it, so this applies to
    // fetches and not to updates.
    request->ignoreFrozenRequestsFlag = true;
    // Options without a group id queue the request under an empty group name.
    return server.QueueRequest(std::move(request), requestOptions.requestGroupId.value_or(""),
                               std::move(errorCallback), std::move(successCallback),
                               std::move(cacheCallback), requestOptions.cacheTimeOut, -1.0f);
}

std::string PlayersRequest::UpdateUser(const std::string& authPlayerID,
                                       const UpdateOptions& requestOptions,
                                       ServerErrorCallback errorCallback,
                                       ServerReplyCallback successCallback,
                                       ServerReplyCallback cacheCallback) {
    // The group and cache time are read from the caller's options, and the returned text is
    // whatever AddRequest gives.
    return AddRequest(BuildRequest("PUT", "users", requestOptions, authPlayerID),
                      requestOptions.requestGroupId, std::move(errorCallback),
                      std::move(successCallback), std::move(cacheCallback),
                      requestOptions.cacheTimeOut);
}

std::string PlayersRequest::UpdatePlayerAcquisitionData(
    const UpdatePlayerAcquisitionDataOptions& options, ServerErrorCallback errorCallback,
    ServerReplyCallback successCallback) {
    // The player id comes from the options, so the request and its record travel together. There
    // is no cache callback, and the cache time is fixed at 0 whatever the options say.
    return AddRequest(BuildRequest("PUT", "users", options, options.GetPlayerID()),
                      options.requestGroupId, std::move(errorCallback), std::move(successCallback),
                      {}, 0);
}

std::string PlayersRequest::FacebookaAuthenticate(const FBAuthOptions& options,
                                                  ServerErrorCallback errorCallback,
                                                  ServerReplyCallback successCallback,
                                                  ServerReplyCallback cacheCallback) {
    // No player id is given to the builder; it travels in the payload as "auth_player_id" instead.
    std::shared_ptr<Server::Request> request =
        BuildRequest("POST", "users", options, {}, "facebook-authenticate");
    // Must follow BuildRequest, which creates the request, and come before AddRequest, which takes
    // it over. The assignment replaces any earlier value of this field.
    request->unAuthPayload = options.GeneratePayload();
    return AddRequest(std::move(request), std::nullopt, std::move(errorCallback),
                      std::move(successCallback), std::move(cacheCallback), 0);
}

}  // namespace QvServer::Requests
