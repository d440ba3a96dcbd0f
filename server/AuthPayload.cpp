/*
 * Builds the authentication fields of a send and turns them into query text. CreateAuthPayload
 * also writes to the request: the URL goes in before the data is serialised, so the signature
 * covers it, and the hash stays there for later sends.
 */
#include "server/AuthPayload.h"

#include "core/utils/Application.h"
#include "core/utils/Hashing.h"
#include "engine/codec/UrlEscape.h"
#include "engine/log/Log.h"
#include "server/AuthDetails.h"
#include "server/Request.h"
#include "server/ServerJson.h"

namespace QvServer::Server {
namespace {

// Strings skip the JSON writer, which would put quotes around them.
std::string QueryText(const engine::JsonTree& value) {
    return value.is_string() ? value.get<std::string>() : WriteServerJson(value);
}

}  // namespace

engine::JsonTree CreateAuthPayload(Request& request, const std::string& uri,
                                   const AuthDetails& auth) {
    request.requestData.uri = uri;
    // Serialised once: the same text is hashed and sent, so the two match byte for byte.
    const std::string requestData = WriteServerJson(request.requestData.ToJson());
    engine::JsonTree payload = engine::JsonTree::object();
    payload["install_id"] = auth.GetAuthInstallId();
    payload["game_id"] = kGameId;
    payload["game_edition_id"] = auth.GetAuthGameEditionId();
    payload["game_edition_version"] = QvCore::Utils::Application::GetApplicationVersion();
    payload["auth_resource_variant"] = auth.GetAuthResourceVariant();
    payload["utc_offset"] = request.utcOffset;
    payload["request_data"] = requestData;
    // A hash from an earlier send is kept as it is, so arguments, time and URL must not change
    // between sends if it is to match.
    if (request.requestHash.empty() && !auth.GetAuthCreationKey().empty()) {
        engine::Result<std::string> hash =
            QvCore::Utils::Crypto::GetHMAC(auth.GetAuthCreationKey(), requestData);
        if (hash) {
            request.requestHash = std::move(*hash);
        } else {
            engine::Log::Error("server: the request is sent unsigned: " + hash.ErrorText());
        }
    }
    if (!request.requestHash.empty()) {
        payload["request_data_hash"] = request.requestHash;
    }
    if (!auth.GetAuthPlayerId().empty()) {
        payload["auth_player_id"] = auth.GetAuthPlayerId();
    }
    return payload;
}

// For example, {"a": "x y", "b": 2} gives "a=x+y&b=2"; an empty payload gives an empty text.
std::string SerializePayload(const engine::JsonTree& payload) {
    std::string query;
    for (const auto& [key, value] : payload.items()) {
        if (!query.empty()) {
            query += '&';
        }
        query += engine::UrlEscape(key, engine::UrlEscapeStyle::PlusForSpace);
        query += '=';
        query += engine::UrlEscape(QueryText(value), engine::UrlEscapeStyle::PlusForSpace);
    }
    return query;
}

}  // namespace QvServer::Server
