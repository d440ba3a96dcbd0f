/*
 * The shared path of the request classes to the server queue: BuildRequest fills a request from
 * its options, the caller may still adjust it, and AddRequest gives it away.
 */
#include "server/requests/RequestBuilder.h"

#include "core/facade/Umbrella.h"

namespace QvServer::Requests {

std::shared_ptr<Server::Request> BuildRequest(std::string method, std::string endpoint,
                                              const BaseOptions& options, std::string uriObject,
                                              std::string action) {
    auto request = std::make_shared<Server::Request>();
    request->method = std::move(method);
    request->endpoint = std::move(endpoint);
    request->uriObject = std::move(uriObject);
    request->action = std::move(action);
    // A virtual call, so a derived options class adds its own arguments although the parameter is
    // the base type.
    options.UpdateArgs(request->requestData.args);
    return request;
}

std::string AddRequest(std::shared_ptr<Server::Request> request,
                       const std::optional<std::string>& requestGroupId,
                       ServerErrorCallback errorCallback, ServerReplyCallback successCallback,
                       ServerReplyCallback cacheCallback, std::int64_t cacheTimeout) {
    // An unset group is passed as an empty string, and -1 stands for no response time-out.
    return QvCore::Umbrella::Server().AddRequest(
        std::move(request), requestGroupId.value_or(""), std::move(errorCallback),
        std::move(successCallback), std::move(cacheCallback), cacheTimeout, -1.0f);
}

}  // namespace QvServer::Requests
