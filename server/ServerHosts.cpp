/*
 * Reads the server's host settings from the process environment and turns them into base addresses
 * for HTTPS requests. FromEnvironment stores the texts unchecked; BaseUri picks one and has
 * BaseUriOfHost validate it, so a malformed setting shows up when an address is asked for, not at
 * reading.
 */
#include "server/ServerHosts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/log/Log.h"

namespace QvServer::Server {
namespace {

std::string EnvironmentSetting(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool IsHostName(std::string_view host) {
    // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    });
}

}  // namespace

ServerHosts ServerHosts::FromEnvironment() {
    ServerHosts hosts;
    hosts.liveHost = EnvironmentSetting("CRATELOFT_SERVER_LIVE_HOST");
    hosts.testHost = EnvironmentSetting("CRATELOFT_SERVER_TEST_HOST");
    // Unset and empty both leave caFile without a value, rather than holding an empty path.
    if (std::string ca = EnvironmentSetting("CRATELOFT_SERVER_CA"); !ca.empty()) {
        hosts.caFile = ca;
    }
    return hosts;
}

std::string ServerHosts::BaseUri(ServerEnviromentID environment) const {
    const std::string& setting = environment == ServerEnviromentID::LIVE ? liveHost : testHost;
    if (setting.empty()) {
        return {};
    }
    std::optional<std::string> uri = BaseUriOfHost(setting);
    if (!uri) {
        engine::Log::Error("server: the host setting '" + setting +
                           "' is not host[:port]; the server counts as offline");
    }
    return uri.value_or("");
}

std::optional<std::string> BaseUriOfHost(std::string_view hostSetting) {
    const std::size_t colon = hostSetting.find(':');
    const std::string_view host = hostSetting.substr(0, colon);
    int port = ServerHosts::kDefaultPort;
    if (colon != std::string_view::npos) {
        const std::string_view portText = hostSetting.substr(colon + 1);
        const auto [end, error] =
            std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // The number must use up the whole text: for "a:1:2" the port text is "1:2", parsing stops
        // at the second colon and the setting is refused.
        if (error != std::errc() || end != portText.data() + portText.size() || portText.empty() ||
            port < 1 || port > 65535) {
            return std::nullopt;
        }
    }
    if (!IsHostName(host)) {
        return std::nullopt;
    }
    return "https://" + std::string(host) + ":" + std::to_string(port) + "/";
}

}  // namespace QvServer::Server
