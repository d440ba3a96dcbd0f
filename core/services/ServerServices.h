#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/codec/JsonTree.h"

// Types of the server client, defined with it.
namespace QvServer::Server {
class Request;
class ResponseObjectHandler;
}  // namespace QvServer::Server

// What the facade and the start-up object need of the server client. Main thread only.
namespace QvCore::Services {

// An error table: "code" (integer) and "status" (text), and "resources" for errors inside a reply.
using ServerErrorCallback = std::function<void(const engine::JsonTree& error)>;
// The reply's view; nullptr for a request with a URL override, which has no view.
using ServerReplyCallback = std::function<void(QvServer::Server::ResponseObjectHandler* reply)>;

class IServer {
public:
    virtual ~IServer() = default;
    // The queue key. cacheTimeout in milliseconds, responseTimeout in seconds (-1: none).
    virtual std::string QueueRequest(std::shared_ptr<QvServer::Server::Request> request,
                                     const std::string& groupId, ServerErrorCallback errorCallback,
                                     ServerReplyCallback finishedCallback,
                                     ServerReplyCallback cacheCallback, std::int64_t cacheTimeout,
                                     float responseTimeout) = 0;
    virtual void WriteOutCache(bool threaded) = 0;
    virtual std::string GetPlayerID() = 0;
    virtual std::string GetInstallID() = 0;
    virtual std::string GetGameEditionID() = 0;
    virtual bool IsCurrentEnvironmentLive() = 0;
    virtual void DoOnApplicationPause(bool pause) = 0;
    virtual void DoOnApplicationQuit() = 0;
};

class IClientABTestSystem {
public:
    virtual ~IClientABTestSystem() = default;
    virtual std::string GetGroupIDFromTestID(const std::string& testID) = 0;
};

// The player account; the facade only keeps it.
class IPlayerHandler {
public:
    virtual ~IPlayerHandler() = default;
};

}  // namespace QvCore::Services
