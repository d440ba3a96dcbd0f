/*
 * Reads the two base addresses from the environment and brings each into a form that a relative
 * path can be appended to. A setting goes through BaseAddressSetting to HttpsBaseOf, which checks
 * the scheme, cuts the rest into host, port and path, and tests each part by its own rule. An
 * unset setting and a refused one both end as an empty string, but only the refused one is logged.
 */
#include "core/web/WebAddresses.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/log/Log.h"

namespace QvCore::Utils {
namespace {

constexpr std::string_view kHttpsScheme = "https://";

std::string BaseAddressSetting(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) {
        return {};
    }
    std::optional<std::string> base = HttpsBaseOf(value);
    if (!base) {
        engine::Log::Error(std::string(name) + " is not an https address; it is not used");
    }
    return base.value_or("");
}

bool IsBaseHostCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

// Bytes from 0x7F up are refused too, so a non-ASCII path must arrive percent-encoded.
bool IsBasePathCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7F && c != '?' && c != '#' && c != '\\';
}

bool IsBasePort(std::string_view text) {
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The end check makes the whole text count: from_chars would read 80 out of "80x" and report
    // success.
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && port >= 1 &&
           port <= 65535;
}

}  // namespace

WebAddresses WebAddresses::FromEnvironment() {
    WebAddresses addresses;
    addresses.contentBase = BaseAddressSetting("CRATELOFT_CONTENT_BASE_URL");
    addresses.imageBase = BaseAddressSetting("CRATELOFT_IMAGE_BASE_URL");
    return addresses;
}

std::optional<std::string> HttpsBaseOf(std::string_view setting) {
    if (!IsHttpsAddress(setting)) {
        return std::nullopt;
    }
    const std::string_view rest = setting.substr(kHttpsScheme.size());
    // Without a slash, find gives npos, and min turns that into an empty path.
    const std::size_t pathStart = std::min(rest.find('/'), rest.size());
    const std::string_view authority = rest.substr(0, pathStart);
    const std::string_view path = rest.substr(pathStart);
    // For "host:8443/img" the authority is "host:8443", the path "/img" and the host "host";
    // without a colon the host is the whole authority.
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsBaseHostCharacter) ||
        (colon != std::string_view::npos && !IsBasePort(authority.substr(colon + 1))) ||
        !std::all_of(path.begin(), path.end(), IsBasePathCharacter)) {
        return std::nullopt;
    }
    // Written from the constant, so a scheme typed in capitals comes out in lower case.
    std::string base(kHttpsScheme);
    base.append(rest);
    if (base.back() != '/') {
        base.push_back('/');
    }
    return base;
}

bool IsHttpsAddress(std::string_view address) {
    return address.size() >= kHttpsScheme.size() &&
           std::equal(
               kHttpsScheme.begin(), kHttpsScheme.end(), address.begin(),
               [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace QvCore::Utils
