/*
 * Numbers the server environments; the server client saves the current one in preferences as this
 * integer.
 */
#pragma once

namespace QvServer::Server {

enum class ServerEnviromentID {
    UNKNOWN = 0,
    STAGING = 1,
    UAT = 2,
    LIVE = 3,
    NUM = 4,
};

}  // namespace QvServer::Server
