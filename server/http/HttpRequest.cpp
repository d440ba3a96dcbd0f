/*
 * Copies a request into the transport's own form and turns the reply back into a Response. Send
 * takes its copy when it is called, so later changes to the method, address, headers or body don't
 * reach a transfer already started.
 */
#include "server/http/HttpRequest.h"

#include "server/ServerJson.h"

namespace QvServer::HTTP {

Request::Request(std::string method, std::string uri)
    : method(std::move(method)), uri(std::move(uri)) {}

std::shared_ptr<Request> Request::WithJson(std::string method, std::string uri,
                                           const engine::JsonTree& data) {
    return WithText(std::move(method), std::move(uri), Server::WriteServerJson(data));
}

std::shared_ptr<Request> Request::WithText(std::string method, std::string uri, std::string text) {
    auto request = std::make_shared<Request>(std::move(method), std::move(uri));
    request->bodyRaw = std::move(text);
    request->SetHeader("Content-Type", "application/json");
    return request;
}

void Request::Send(engine::HttpTransport& transport, Completed completed) {
    engine::HttpRequest outgoing;
    outgoing.method = method;
    outgoing.url = uri;
    outgoing.body = bodyRaw;
    for (const auto& [name, values] : headers.All()) {
        for (const std::string& value : values) {
            outgoing.headers.emplace_back(name, value);
        }
    }
    // The callback owns a shared pointer to the request, so the caller may drop its own.
    // shared_from_this throws std::bad_weak_ptr when no shared_ptr owns the request.
    transport.Start(
        std::move(outgoing),
        [self = shared_from_this(), completed = std::move(completed)](engine::HttpResponse answer) {
            // Status 0 with an error text still makes a Response, which is how a failed transfer
            // shows; status 0 without a text leaves `response` null.
            if (answer.status != 0 || !answer.error.empty()) {
                std::string message = answer.error.empty() ? "OK" : std::move(answer.error);
                self->response = std::make_shared<Response>(answer.status, std::move(message),
                                                            std::move(answer.body));
            }
            completed(*self);
        });
}

}  // namespace QvServer::HTTP
