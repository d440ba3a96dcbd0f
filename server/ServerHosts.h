#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server/ServerEnvironment.h"

namespace QvServer::Server {

// Where the game server is: the live and the test host, each "host[:port]" (port 743 when
// omitted), and an extra CA the HTTPS client trusts. Nothing is built in: a host left empty
// leaves its environments offline.
struct ServerHosts {
    static constexpr int kDefaultPort = 743;

    std::string liveHost;
    std::string testHost;
    std::optional<std::filesystem::path> caFile;

    // From the environment settings CRATELOFT_SERVER_LIVE_HOST, CRATELOFT_SERVER_TEST_HOST and
    // CRATELOFT_SERVER_CA.
    static ServerHosts FromEnvironment();

    // "https://host:port/" for the environment (live for LIVE, test for the others); empty when
    // its host is unset or malformed (logged).
    std::string BaseUri(ServerEnviromentID environment) const;
};

// "https://host:port/" of "host[:port]"; nothing for an empty or malformed setting (a host of
// letters, digits, '.' and '-', a port from 1 to 65535).
std::optional<std::string> BaseUriOfHost(std::string_view hostSetting);

}  // namespace QvServer::Server
