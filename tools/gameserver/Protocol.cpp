/*
 * Builds and reads the text that passes between the game client and server. Incoming requests go
 * through ReadPayload, which takes the query or the JSON body and insists on a request_data
 * string; SignatureMatches then checks that kind of string against a hash by signing it again with
 * Sign. Outgoing answers are made by TwoLevelReply or FrontEndError. The functions share no state,
 * so they can be called in any order.
 */
#include "tools/gameserver/Protocol.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

#include "engine/codec/Base64.h"
#include "engine/codec/Digest.h"
#include "engine/codec/UrlEscape.h"

namespace gameserver {
Reply TwoLevelReply(int code, const std::string& message, const Json& resources,
                    std::int64_t serverTime) {
    // The inner object is dumped to text and stored as a string, so a client has to parse twice:
    // first the outer object, then the value of "response". dump() throws on strings that are not
    // valid UTF-8, which goes for `message` and `resources` alike.
    const Json inner = {{"status", {{"code", code}, {"message", message}}},
                        {"resources", resources},
                        {"time", serverTime}};
    return {HttpStatusOf(code), Json{{"response", inner.dump()}}.dump()};
}

int HttpStatusOf(int code) {
    // For example 204 gives 200, while 202 and 404 come back unchanged.
    return code >= 200 && code < 300 && code != 202 ? 200 : code;
}

Reply FrontEndError(int code, const std::string& message) {
    // Unlike TwoLevelReply, the code goes out unmapped as the HTTP status, and the body has a
    // single level.
    return {code, Json{{"status", code}, {"message", message}}.dump()};
}

// The words for 203, 205 and 428 differ from the standard HTTP reason phrases.
std::string StatusText(int code) {
    switch (code) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 202:
            return "Accepted";
        case 203:
            return "Updated";
        case 204:
            return "No Content";
        case 205:
            return "Authenticated";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 409:
            return "Conflict";
        case 421:
            return "Misdirected Request";
        case 423:
            return "Locked";
        case 424:
            return "Failed Dependency";
        case 426:
            return "Upgrade Required";
        case 428:
            return "Maintenance";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status " + std::to_string(code);
    }
}

std::optional<Json> ReadQuery(std::string_view target) {
    Json query = Json::object();
    const std::size_t mark = target.find('?');
    if (mark == std::string_view::npos) {
        // No query at all is an empty object, not a failure; nullopt is kept for bad escapes.
        return query;
    }
    std::string_view rest = target.substr(mark + 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('&');
        const std::string_view pair = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Only the first "=" splits, so "a=b=c" gives "a" the value "b=c". A pair without "=" gets
        // an empty value.
        const std::size_t equals = pair.find('=');
        auto key =
            engine::UrlUnescape(pair.substr(0, equals), engine::UrlEscapeStyle::PlusForSpace);
        auto value = engine::UrlUnescape(
            equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1),
            engine::UrlEscapeStyle::PlusForSpace);
        if (!key || !value) {
            return std::nullopt;
        }
        // Values are always stored as strings, and a repeated key keeps its last value.
        query[*key] = *value;
    }
    return query;
}

std::optional<Json> ReadPayload(const std::string& method, std::string_view target,
                                const std::string& body, std::string& error) {
    std::optional<Json> payload;
    if (method == "GET" || method == "HEAD") {
        // `error` is filled in before the outcome is known, so it holds text even on success: test
        // the returned optional instead.
        payload = ReadQuery(target);
        error = "the query is not escaped correctly";
    } else {
        // With exceptions off, malformed text gives a discarded value, which is_object() below
        // rejects.
        payload = Json::parse(body, nullptr, false);
        error = "the body is not a JSON object";
    }
    if (!payload || !payload->is_object()) {
        return std::nullopt;
    }
    const auto requestData = payload->find("request_data");
    if (requestData == payload->end() || !requestData->is_string()) {
        error = "the payload has no request_data";
        return std::nullopt;
    }
    return payload;
}

std::string Sign(const std::string& creationKey, const std::string& requestData) {
    const auto digest =
        engine::HmacSha256(engine::AsBytes(creationKey), engine::AsBytes(requestData));
    if (!digest) {
        throw std::runtime_error("game server: " + digest.ErrorText());
    }
    return engine::Base64Encode(engine::ByteView(digest->data(), digest->size()));
}

bool SignatureMatches(const std::string& creationKey, const std::string& requestData,
                      const std::string& hash) {
    const std::string expected = Sign(creationKey, requestData);
    // The sizes must be compared first, because CRYPTO_memcmp reads expected.size() bytes from
    // both buffers.
    return hash.size() == expected.size() &&
           CRYPTO_memcmp(hash.data(), expected.data(), expected.size()) == 0;
}

std::string PathOfUrl(std::string_view url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) {
        return {};
    }
    const std::size_t path = url.find('/', scheme + 3);
    if (path == std::string_view::npos) {
        return "/";
    }
    return std::string(url.substr(path, url.find('?', path) - path));
}

std::string RandomHex(std::size_t byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    // RAND_bytes takes an int count, so `byteCount` must fit in one. 16 bytes give 32 digits.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("game server: no random bytes");
    }
    return engine::ToHex(engine::ByteView(bytes.data(), bytes.size()));
}

}  // namespace gameserver
