/*
 * Sends a request and reports its outcome through two shared events, one for parsed records and
 * one for error texts. GetData and HTTPRequest both lead to PostRequest, whose completion callback
 * checks the status, parses the body and raises the matching event.
 */
#include "server/http/HTTPRequester.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/net/NetSystem.h"
#include "server/http/HttpRequest.h"

namespace QvServer::HTTP {
namespace {

void RequestCompleted(const Request& request, const ServerData& dataType) {
    const Response* response = request.response.get();
    // Status 0 counts as having no HTTP answer, so the response's own message becomes the error
    // text.
    if (!response || response->status == 0) {
        const std::string error = response ? response->message : "no answer";
        engine::Log::Error("Error While Sending: " + error);
        HTTPRequester::SendHTTPErrorReceivedEvent(error);
        return;
    }
    // Redirects are errors here as well: status 304 with the message "Not Modified" is raised as
    // "HTTP 304: Not Modified", and the body is not parsed.
    if (response->status < 200 || response->status > 299) {
        HTTPRequester::SendHTTPErrorReceivedEvent("HTTP " + std::to_string(response->status) +
                                                  ": " + response->message);
        return;
    }
    std::shared_ptr<ServerData> data = HTTPRequester::ParseData(response->Text(), dataType);
    // A null record is how ParseData signals an unreadable body; stopping here keeps null from
    // reaching the response listeners.
    if (!data) {
        HTTPRequester::SendHTTPErrorReceivedEvent("The answer could not be read");
        return;
    }
    HTTPRequester::SendHTTPResponseReceivedEvent(data);
}

}  // namespace

HTTPRequester::ResponseEvent& HTTPRequester::HTTPResponseReceived() {
    static ResponseEvent event;
    return event;
}

HTTPRequester::ErrorEvent& HTTPRequester::HTTPErrorReceived() {
    static ErrorEvent event;
    return event;
}

void HTTPRequester::GetData(const std::string& url, std::shared_ptr<const ServerData> dataType) {
    PostRequest(url, std::move(dataType));
}

void HTTPRequester::HTTPRequest(const std::string& url,
                                std::shared_ptr<const ServerData> dataType) {
    PostRequest(url, std::move(dataType));
}

void HTTPRequester::PostRequest(const std::string& url,
                                std::shared_ptr<const ServerData> dataType) {
    engine::NetSystem* net = engine::NetSystem::Current();
    // The callback dereferences dataType later, so null has to be stopped here. This error is
    // raised before the call returns, so listeners must already be subscribed.
    if (!net || !dataType) {
        SendHTTPErrorReceivedEvent("The request could not be sent");
        return;
    }
    auto request = std::make_shared<Request>("POST", url);
    request->SetHeader("Content-Type", "application/json");
    try {
        // The lambda holds its own shared pointer, which keeps the record kind alive until the
        // answer is parsed, even if the caller drops it.
        request->Send(net->GetTransport(),
                      [dataType](Request& answered) { RequestCompleted(answered, *dataType); });
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Error While Sending: ") + error.what());
        SendHTTPErrorReceivedEvent(error.what());
    }
}

std::shared_ptr<ServerData> HTTPRequester::ParseData(const std::string& json,
                                                     const ServerData& type) {
    // The given record acts as a factory for the new one.
    return type.CreateFromJSON(json);
}

void HTTPRequester::SendHTTPResponseReceivedEvent(const std::shared_ptr<ServerData>& data) {
    HTTPResponseReceived().Raise(data);
}

void HTTPRequester::SendHTTPErrorReceivedEvent(const std::string& text) {
    HTTPErrorReceived().Raise(text);
}

}  // namespace QvServer::HTTP
