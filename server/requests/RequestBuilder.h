#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/services/ServerServices.h"
#include "server/Request.h"
#include "server/requests/BaseOptions.h"

namespace QvServer::Requests {

using QvCore::Services::ServerErrorCallback;
using QvCore::Services::ServerReplyCallback;

// A request to the game server whose arguments the options write.
std::shared_ptr<Server::Request> BuildRequest(std::string method, std::string endpoint,
                                              const BaseOptions& options,
                                              std::string uriObject = {}, std::string action = {});

// Hands the request to the server access of the facade, with no response time-out; the queue
// key (empty without a server).
std::string AddRequest(std::shared_ptr<Server::Request> request,
                       const std::optional<std::string>& requestGroupId,
                       ServerErrorCallback errorCallback, ServerReplyCallback successCallback,
                       ServerReplyCallback cacheCallback, std::int64_t cacheTimeout);

}  // namespace QvServer::Requests
