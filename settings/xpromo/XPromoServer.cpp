/*
 * Asks the server for the promotion structure and passes the outcome to a delegate. GetXPromo
 * fills the options, RequestXPromo turns them into a GET request and queues it, and one of three
 * callbacks reports failure, a reply or a cached reply.
 */
#include "settings/xpromo/XPromoServer.h"

#include "server/requests/RequestBuilder.h"
#include "settings/SenderForwarding.h"

namespace QvServer::Requests {

void XPromoRequest::XPromoOptions::UpdateArgs(engine::JsonTree& args) const {
    // The base arguments go in first, so the version entry is added to a tree that already holds
    // them.
    BaseOptions::UpdateArgs(args);
    args["vorlane_sdk_version"] = m_vorlaneSDKVersion;
}

void XPromoRequest::RequestXPromo(const XPromoOptions& xPromoOptions,
                                  QvCore::Services::ServerErrorCallback errorCallback,
                                  QvCore::Services::ServerReplyCallback successCallback,
                                  QvCore::Services::ServerReplyCallback cacheCallback) {
    std::shared_ptr<Server::Request> request = BuildRequest("GET", "xpromo/query", xPromoOptions);
    // Must be set before AddRequest, which takes over the pointer; request is empty after the
    // move.
    request->cacheToDisk = false;
    AddRequest(std::move(request), xPromoOptions.requestGroupId, std::move(errorCallback),
               std::move(successCallback), std::move(cacheCallback), xPromoOptions.cacheTimeOut);
}

XPromoServer::XPromoServer(IDelegate& myDelegate)
    : BaseServer("QvServer.Requests.XPromoServer"), m_delegate(myDelegate) {}

void XPromoServer::GetXPromo(const std::string& vorlaneSDKVersion) {
    XPromoRequest::XPromoOptions options(vorlaneSDKVersion);
    // RequestXPromo hands this id to AddRequest separately from the request, so it has to be in
    // the options before the call.
    options.requestGroupId = m_requestGroupId;
    const auto forward = QvGameSettings::ForwardWhileAlive(m_alive, m_delegate);
    // The callbacks go in the order error, success, cache. The last two have the same type, so
    // swapping them would still compile. The error's JSON is dropped here because the delegate's
    // failure method takes no arguments.
    XPromoRequest::RequestXPromo(options, forward([](IDelegate& d, const engine::JsonTree&) {
                                     d.GetXPromoFromServerFail();
                                 }),
                                 forward([](IDelegate& d, Server::ResponseObjectHandler* reply) {
                                     d.GetXPromoFromServerSuccess(reply);
                                 }),
                                 forward([](IDelegate& d, Server::ResponseObjectHandler* reply) {
                                     d.GetXPromoCacheFromServer(reply);
                                 }));
}

}  // namespace QvServer::Requests
