#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/services/ServerServices.h"
#include "engine/codec/JsonTree.h"
#include "engine/routine/Routine.h"
#include "engine/storage/ProtectedStorage.h"
#include "server/AuthDetails.h"
#include "server/IServerCache.h"
#include "server/QueueItem.h"
#include "server/ServerEnvironment.h"
#include "server/ServerHosts.h"
#include "server/objects/ServerObjectDocument.h"

namespace engine {
class GameObject;
class HttpTransport;
}  // namespace engine

namespace QvServer::HTTP {
class Request;
}

namespace QvServer::Server {

// The single client of the game server: answers from its cache, keeps a queue of requests keyed
// by URL and arguments (equal requests share one entry and all its callbacks), sends new and
// repeated entries every 0.5 s of real time while online and unpaused, signed with the player's
// creation key, and hands every reply to its requesters. Made with std::make_shared (its
// routines hold it weakly). Main thread only; reply texts are decoded on worker threads.
class Server final : public QvCore::Services::IServer, public std::enable_shared_from_this<Server> {
public:
    // What the scene gives the server.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void RegisterServerObjects() = 0;
        // The force-upgrade pop-up template, or null.
        virtual engine::GameObject* GetForceUpgradePopUp() = 0;
        virtual engine::GameObject* GetForceABSystemPrefab() = 0;
    };

    using Queue = std::vector<std::pair<std::string, std::shared_ptr<QueueItem>>>;

    static constexpr int MAX_RETRIES = 2;
    static constexpr float QUEUE_REFRESH_TIME = 0.5f;
    static constexpr float QUEUE_REFRESH_TIME_NO_NETWORK = 5.0f;
    static constexpr double QUEUE_REFRESH_TIME_PROCESSING_FALLBACK = 30000.0;
    static constexpr float PROCESSING_PAUSE_TIME = 30.0f;
    static constexpr const char* INSTALLED_ON_VERSION_KEY = "installed_on_version_key";
    static constexpr const char* ENVIRONMENT_KEY = "currentServerEnviroment";

    static constexpr int NO_CODE_RETURNED = -1;
    static constexpr int NOTHING = 0;
    static constexpr int REQUEST_SUCCESS = 200;
    static constexpr int CREATE_SUCCESS = 201;
    static constexpr int PROCESSING = 202;
    static constexpr int UPDATE_SUCCESS = 203;
    static constexpr int AUTH_SUCCESS = 205;
    static constexpr int UNAUTHORIZED = 401;
    static constexpr int FORBIDDEN = 403;
    static constexpr int NOT_FOUND = 404;
    static constexpr int CONFLICT = 409;
    static constexpr int LIVE_REDIRECT_ERROR = 421;
    static constexpr int LOCKED = 423;
    static constexpr int FAILED_DEPENDENCY = 424;
    static constexpr int VERSION_ERROR = 426;
    static constexpr int SOFT_SERVER_MAINTENANCE = 428;
    static constexpr int MAINTENANCE_ERROR = 503;
    static constexpr int REQUEST_TIMEOUT = -100;
    static constexpr int NETWORK_LOSS = -101;

    // The secrets file and the cache are the server's own (a pass-through cache when null).
    // Requests go through the transport of the engine's net system.
    Server(ServerHosts hosts, std::unique_ptr<engine::ProtectedStorage> secrets,
           std::unique_ptr<IServerCache> cache);
    ~Server() override;

    // Environment, credentials (a new install when there is no install id), object types,
    // the queue tick and the cache.
    void Initialise(IDelegate* serverDelegate);

    // IServer
    std::string QueueRequest(std::shared_ptr<Request> request, const std::string& groupId,
                             QvCore::Services::ServerErrorCallback errorCallback,
                             QvCore::Services::ServerReplyCallback finishedCallback,
                             QvCore::Services::ServerReplyCallback cacheCallback,
                             std::int64_t cacheTimeout, float responseTimeout) override;
    void WriteOutCache(bool threaded) override;
    // A request read back from the cache file: queued with no requesters, keeping its saved
    // clock offset, and marked as held by the file.
    void RequeueSavedRequest(std::shared_ptr<Request> request);
    std::string GetPlayerID() override { return m_authDetails.GetAuthPlayerId(); }
    std::string GetInstallID() override { return m_authDetails.GetAuthInstallId(); }
    std::string GetGameEditionID() override { return m_authDetails.GetAuthGameEditionId(); }
    bool IsCurrentEnvironmentLive() override {
        return m_currentEnviroment == ServerEnviromentID::LIVE;
    }
    // On pause: the cache file is written and the queue checked once. Nothing on resume.
    void DoOnApplicationPause(bool pause) override;
    void DoOnApplicationQuit() override {}

    void StartQueue();
    void PauseQueue() { m_queuePaused = true; }
    void UnPauseQueue() { m_queuePaused = false; }
    bool IsQueuePaused() const { return m_queuePaused; }
    // One pass of CheckQueue now.
    void FlushQueue() { CheckQueue(); }
    void CheckQueue();

    std::string CreateAuthURLPrefix(const std::string& endpoint, const std::string& serverObject,
                                    const std::string& action) const;
    static bool IsPeltaRequest(const Request& request) { return request.urlOverride.empty(); }
    static std::string CreateQueueKey(const QueueItem& queueItem);
    bool KeyExistsAndIsActive(const std::string& key) const;
    void RetryQueueItem(QueueItem& queueItem, bool forceRetry);
    // Marks the entry failed and calls every error callback in join order. An exception from
    // one is logged and ends the delivery to that entry.
    void QueueItemError(QueueItem& queueItem, const engine::JsonTree& error);

    // Player creation: saves the reply's player id and creation key; false when the reply's
    // player id is not URL-safe or it has no key (nothing is saved then).
    bool SaveNewPlayerCreatedAuthDetails(const ResponseObjectHandler& responseObjectHandler);
    static bool CheckStatusCodeSuccess(int code);
    // True when the reply's "extra_data" holds "freeze_requests".
    static bool ShouldFreezeRequests(const engine::JsonTree* extraData);

    const Queue& GetRequestQueue() const { return m_requestQueue; }
    IServerCache& GetServerCache() { return *m_serverCache; }
    AuthDetails& GetAuthPlayer() { return m_authDetails; }
    bool GetRequestsFrozen() const { return m_authDetails.GetFreezeRequests(); }
    std::int64_t GetUTCOffset() const { return m_lastServerTimeOffset; }
    std::int64_t GetServerAdjustedEpochTimeMills() const;
    ServerEnviromentID GetEnvironment() const { return m_currentEnviroment; }
    const std::string& GetBaseURI() const { return m_baseURI; }
    // Online only with a host for the current environment and a reachable network.
    bool IsOffline() const { return m_baseURI.empty(); }
    bool IsForceABTestMode() const { return false; }
    void TryInitialiseForceABSystem() {}
    void ClearCache() { m_serverCache->ClearCache(); }
    void NukeLocalCache() { m_serverCache->NukeLocalCache(); }
    // The cached document, parsed on first access, or null.
    std::shared_ptr<Requests::ServerObjectDocument> GetObjectFromCache(const std::string& key);
    template <class T>
    std::shared_ptr<T> GetObjectFromCache(const std::string& key) {
        return std::dynamic_pointer_cast<T>(GetObjectFromCache(key));
    }
    // A new document made on the device, marked temporary and cached under a new id.
    template <class T>
    std::shared_ptr<T> CreateServerObject() {
        auto document = std::make_shared<T>();
        m_serverCache->AddServerObject(document);
        return document;
    }
    void RemoveServerObject(const Requests::ServerObjectDocument& document);
    void SetCacheItemImportant(const std::string& key, bool isImportant) {
        m_serverCache->SetCacheItemImportant(key, isImportant);
    }

    // The scene's types first, then the server's (the first registration of a type wins).
    void RegisterServerObjects();
    // Registers a type string for the plain document class.
    static void RegisterProjectServerObject(const std::string& objectTypeName);
    const std::vector<std::string>& GetObjectTypesToKeepInCache() const {
        return m_objectTypesToKeepInCache;
    }
    // Set at start when the stored application version differed.
    bool IsNewVersion() const { return m_isNewVersion; }
    bool IsNewInstallation() const { return m_isNewInstallation; }
    void SetIsNewVersion(bool isNewVersion, bool isNewInstallation);

private:
    // Sending.
    void AuthRequest(const std::shared_ptr<QueueItem>& item);
    std::shared_ptr<HTTP::Request> MakeHttpRequest(QueueItem& item);
    static engine::HttpTransport* Transport();
    std::string Enqueue(std::shared_ptr<Request> request, const std::string& groupId,
                        QvCore::Services::ServerErrorCallback errorCallback,
                        QvCore::Services::ServerReplyCallback finishedCallback,
                        QvCore::Services::ServerReplyCallback cacheCallback,
                        std::int64_t cacheTimeout, float responseTimeout);
    // Writes the cache file when it still holds a request that has been answered or has
    // failed, so that a later start does not send it again.
    void ForgetSettledSavedRequests();
    void SetBaseURIForEnvironment();
    void NewInstall();
    void ApplyCachedAnswer(QueueItem& item, const std::shared_ptr<ResponseObjectHandler>& answer,
                           bool& answeredFresh);

    // Replies (ServerReplies.cpp).
    static engine::Routine ProcessResponseRecieved(std::weak_ptr<Server> self,
                                                   std::shared_ptr<HTTP::Request> request,
                                                   std::shared_ptr<QueueItem> item, int send);
    void HandleReply(HTTP::Request& request, QueueItem& item);
    void HandleOverrideReply(HTTP::Request& request, QueueItem& item);
    void HandleInnerReply(const HTTP::Request& request, QueueItem& item,
                          const engine::JsonTree& inner);
    bool CheckServerKnownErrors(HTTP::Request& request, QueueItem& item);
    void KeepForRestartOrFail(QueueItem& item, int code, const char* status);
    void DeliverFinished(QueueItem& item, ResponseObjectHandler* view);
    void DeliverError(QueueItem& item, const engine::JsonTree& error);
    void ProcessProcessing();
    void ProcessRedirect();
    void ProcessUpdateAvailable();
    static engine::Routine ProcessingPauseTicker(std::weak_ptr<Server> self);
    static engine::Routine QueueTicker(std::weak_ptr<Server> self);
    static engine::Routine TimeoutRequest(std::weak_ptr<Server> self,
                                          std::shared_ptr<QueueItem> item, int send);
    void StopTimeout(QueueItem& item);

    ServerHosts m_hosts;
    std::unique_ptr<engine::ProtectedStorage> m_secrets;
    std::unique_ptr<IServerCache> m_serverCache;
    Queue m_requestQueue;
    std::vector<std::string> m_objectTypesToKeepInCache;
    bool m_queueActive = false;
    std::string m_baseURI;
    bool m_hasInternet = true;
    bool m_queuePaused = false;
    // Set by the replies that pause the queue for the rest of the run.
    bool m_pausedForRun = false;
    bool m_offlineReported = false;
    // One update pop-up per run: the queue stays paused behind it.
    bool m_forceUpgradeShown = false;
    bool m_isNewVersion = false;
    bool m_isNewInstallation = false;
    std::int64_t m_lastServerTimeOffset = 0;
    ServerEnviromentID m_currentEnviroment = ServerEnviromentID::LIVE;
    AuthDetails m_authDetails;
    IDelegate* m_delegate = nullptr;
};

}  // namespace QvServer::Server
