#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/codec/JsonTree.h"
#include "engine/net/HttpTransport.h"
#include "server/http/HttpHeaders.h"

namespace QvServer::HTTP {

class Request;

// The answer to one request.
class Response {
public:
    Response(int status, std::string message, std::string text)
        : status(status), message(std::move(message)), m_text(std::move(text)) {}

    // The downloaded bytes as UTF-8 text.
    const std::string& Text() const { return m_text; }

    void AddHeader(std::string_view name, std::string_view value) {
        headers.AddHeader(name, value);
    }
    std::vector<std::string> GetHeaders() const { return headers.GetHeaders(); }
    std::vector<std::string>& GetHeaders(std::string_view name) { return headers.GetHeaders(name); }
    // The name's last value, or "".
    std::string GetHeader(std::string_view name) const { return headers.LastValue(name); }

    // The HTTP status; 0 when no answer arrived.
    int status;
    // The transport's error text, or "OK" when there is none.
    std::string message;
    // Nothing fills these from the reply.
    HttpHeaders headers;

private:
    std::string m_text;
};

// One HTTP request of the server client: method, address (query included), headers and raw
// body. Made with std::make_shared (Send keeps it alive until its completion), sent once.
// Main thread only.
class Request : public std::enable_shared_from_this<Request> {
public:
    using Completed = std::function<void(Request& request)>;

    // No body and no content type.
    Request(std::string method, std::string uri);
    // The body is the table's JSON text, with "Content-Type" "application/json".
    static std::shared_ptr<Request> WithJson(std::string method, std::string uri,
                                             const engine::JsonTree& data);
    // The body is the text's bytes, with "Content-Type" "application/json".
    static std::shared_ptr<Request> WithText(std::string method, std::string uri, std::string text);

    void AddHeader(std::string_view name, std::string_view value) {
        headers.AddHeader(name, value);
    }
    void SetHeader(std::string_view name, std::string_view value) {
        headers.SetHeader(name, value);
    }
    // The name's first value, or "".
    std::string GetHeader(std::string_view name) const { return headers.FirstValue(name); }
    std::vector<std::string> GetHeaders() const { return headers.GetHeaders(); }
    std::vector<std::string>& GetHeaders(std::string_view name) { return headers.GetHeaders(name); }

    // Starts the transfer; `completed` runs once on the main thread when it ends, with
    // `response` set, or left null when the transport gave no answer of any kind (neither a
    // status nor an error text). Throws when the transport refuses the request (then
    // `completed` never runs).
    void Send(engine::HttpTransport& transport, Completed completed);

    std::string method;
    std::string uri;
    std::optional<std::string> bodyRaw;
    HttpHeaders headers;
    std::shared_ptr<Response> response;
};

}  // namespace QvServer::HTTP
