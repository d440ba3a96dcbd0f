#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gameserver {

using Json = nlohmann::ordered_json;

// One HTTP answer.
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // A redirect's target, sent as the Location header when set.
    std::string location{};
};

// The game server's two-level reply: {"response": text of {"status": {"code", "message"},
// "resources", "time"}}, served with HttpStatusOf(code).
Reply TwoLevelReply(int code, const std::string& message, const Json& resources,
                    std::int64_t serverTime);
// The HTTP status that carries a reply of this code: 200 for the success family (the inner code
// tells 200, 201, 203, 204 and 205 apart: HTTP gives 204 and 205 no body), the code itself for
// every other (202 included, which the client reads from HTTP).
int HttpStatusOf(int code);
// A front-end error: {"status": code, "message": text}.
Reply FrontEndError(int code, const std::string& message);
// The usual text of an HTTP status ("Not Found"); "Status <code>" for codes without one.
std::string StatusText(int code);

// The authentication payload of a game-server request: the query of a GET or HEAD (key=value pairs,
// "+" for a space, %xx escapes), the JSON object body of any other method. Nothing when it
// cannot be read; `error` says why.
std::optional<Json> ReadPayload(const std::string& method, std::string_view target,
                                const std::string& body, std::string& error);
// The query part of a raw request target, decoded; nothing when an escape is malformed.
std::optional<Json> ReadQuery(std::string_view target);

// Whether `hash` is the Base64 HMAC-SHA256 of `requestData` keyed with `creationKey`
// (compared in constant time).
bool SignatureMatches(const std::string& creationKey, const std::string& requestData,
                      const std::string& hash);
// The Base64 HMAC-SHA256 signature of `requestData` under `creationKey`.
std::string Sign(const std::string& creationKey, const std::string& requestData);

// The path of an absolute URL ("https://host:port/users/p1" gives "/users/p1"); empty when
// the text is not one.
std::string PathOfUrl(std::string_view url);

// `byteCount` random bytes from OpenSSL, as lower-case hexadecimal digits.
std::string RandomHex(std::size_t byteCount);

}  // namespace gameserver
