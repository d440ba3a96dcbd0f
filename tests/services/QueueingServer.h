/*
 * Stands in for the server client by recording each queued request and sending nothing. Code under
 * test calls it through the service interface; the test then reads the recorded entries in call
 * order. The player id and the live flag can be changed by the test, while the other ids are
 * fixed.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/services/ServerServices.h"
#include "server/Request.h"

namespace services_test {

// A server client that keeps what it is asked to queue.
class QueueingServer final : public QvCore::Services::IServer {
public:
    // The finished and cache callbacks are dropped, so a test can play out a failure through
    // onError but not a reply.
    struct Queued {
        // Shared with the caller, so changes made to the request after queueing show here too.
        std::shared_ptr<QvServer::Server::Request> request;
        std::string group;
        QvCore::Services::ServerErrorCallback onError;
        std::int64_t cacheTimeout;
        float responseTimeout;
    };

    std::string QueueRequest(std::shared_ptr<QvServer::Server::Request> request,
                             const std::string& group,
                             QvCore::Services::ServerErrorCallback onError,
                             QvCore::Services::ServerReplyCallback,
                             QvCore::Services::ServerReplyCallback, std::int64_t cacheTimeout,
                             float responseTimeout) override {
        queued.push_back(
            {std::move(request), group, std::move(onError), cacheTimeout, responseTimeout});
        // Every request gets the same key, so it can't tell two entries apart.
        return "key";
    }
    void WriteOutCache(bool) override {}
    std::string GetPlayerID() override { return playerId; }
    std::string GetInstallID() override { return "install-1"; }
    std::string GetGameEditionID() override { return "edition-1"; }
    bool IsCurrentEnvironmentLive() override { return live; }
    void DoOnApplicationPause(bool) override {}
    void DoOnApplicationQuit() override {}

    std::vector<Queued> queued;
    std::string playerId = "player-1";
    bool live = true;
};

}  // namespace services_test
