#pragma once

#include <memory>
#include <string>

#include "core/services/ServerServices.h"
#include "server/requests/BaseOptions.h"

namespace QvServer::Server {
class ResponseObjectHandler;
}

namespace QvServer::Requests {

// The promotion query: GET "xpromo/query", not cached to disk.
class XPromoRequest {
public:
    // The common options, then "vorlane_sdk_version".
    class XPromoOptions : public BaseOptions {
    public:
        explicit XPromoOptions(std::string vorlaneSDKVersion)
            : m_vorlaneSDKVersion(std::move(vorlaneSDKVersion)) {}

        void UpdateArgs(engine::JsonTree& args) const override;

    private:
        std::string m_vorlaneSDKVersion;
    };

    static void RequestXPromo(const XPromoOptions& xPromoOptions,
                              QvCore::Services::ServerErrorCallback errorCallback,
                              QvCore::Services::ServerReplyCallback successCallback,
                              QvCore::Services::ServerReplyCallback cacheCallback);
};

// Sends the promotion query and hands its answers to its delegate; answers that arrive after
// the sender is gone are dropped. Main thread only.
class XPromoServer : public BaseServer {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void GetXPromoFromServerSuccess(Server::ResponseObjectHandler* objHandler) = 0;
        virtual void GetXPromoCacheFromServer(Server::ResponseObjectHandler* objHandler) = 0;
        virtual void GetXPromoFromServerFail() = 0;
    };

    explicit XPromoServer(IDelegate& myDelegate);

    void GetXPromo(const std::string& vorlaneSDKVersion);

private:
    IDelegate& m_delegate;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace QvServer::Requests
