/*
 * Answers requests from the cache where it can and sends the rest to the game server through a
 * polled queue. QueueRequest builds an entry, tries the cache, then joins, replaces or adds an
 * entry under the same key; a ticker calls CheckQueue, which sends what is waiting through
 * AuthRequest. Each send may have its own timer, and its reply is handed to a separate routine.
 * Failures end in DeliverError, which calls the error callbacks of an entry. Initialise must run
 * first, on an object held by a shared pointer, because the routines and callbacks keep only weak
 * references to it.
 */
#include "server/Server.h"

#include <exception>

#include "core/utils/CoroutineHelper.h"
#include "core/utils/Hashing.h"
#include "engine/device/Reachability.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/net/NetSystem.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Preferences.h"
#include "engine/time/WallClock.h"
#include "server/AuthPayload.h"
#include "server/ResponseObjectHandler.h"
#include "server/ServerJson.h"
#include "server/http/HttpRequest.h"
#include "server/objects/ServerObjectFactory.h"
#include "server/objects/ServerObjectTypes.h"
#include "server/player/PlayersRequest.h"

namespace QvServer::Server {
namespace {

using engine::JsonTree;
using engine::Preferences;

// Any number other than those of STAGING and UAT, such as one left by a removed setting, counts as
// LIVE. Initialise compares the result with the stored number and writes the corrected one back.
ServerEnviromentID StoredEnvironment(int stored) {
    switch (stored) {
        case static_cast<int>(ServerEnviromentID::STAGING):
            return ServerEnviromentID::STAGING;
        case static_cast<int>(ServerEnviromentID::UAT):
            return ServerEnviromentID::UAT;
        default:
            return ServerEnviromentID::LIVE;
    }
}

// The helper instance must exist before the first routine is started, since the pointer is
// dereferenced directly.
QvCore::Utils::CoroutineHelper& RoutineHost() {
    return *QvCore::Utils::CoroutineHelper::Instance();
}

}  // namespace

// m_authDetails is built from *m_secrets, so secrets must not be null and m_secrets must stay
// declared before m_authDetails: members are initialised in declaration order, whatever the order
// written here.
Server::Server(ServerHosts hosts, std::unique_ptr<engine::ProtectedStorage> secrets,
               std::unique_ptr<IServerCache> cache)
    : m_hosts(std::move(hosts)),
      m_secrets(std::move(secrets)),
      m_serverCache(cache ? std::move(cache) : std::make_unique<PassThroughCache>()),
      m_authDetails(*m_secrets) {}

Server::~Server() = default;

// The order matters: the base URI depends on the environment, the install id can only be judged
// missing after the load, and the cache is started last, when credentials, object types and the
// list of types to keep are all in place.
void Server::Initialise(IDelegate* serverDelegate) {
    m_delegate = serverDelegate;
    // Cleared so that a repeated call does not list the kept types twice.
    m_objectTypesToKeepInCache.clear();
    const int stored = Preferences::GetInt(ENVIRONMENT_KEY, 0);
    m_currentEnviroment = StoredEnvironment(stored);
    if (stored != static_cast<int>(m_currentEnviroment)) {
        Preferences::SetInt(ENVIRONMENT_KEY, static_cast<int>(m_currentEnviroment));
        Preferences::Save();
    }
    SetBaseURIForEnvironment();
    m_authDetails.LoadFromPlayerPreferences();
    if (m_authDetails.GetAuthInstallId().empty()) {
        NewInstall();
    }
    RegisterServerObjects();
    StartQueue();
    // The callback is held outside this object and may outlive it, hence the weak reference; once
    // the server is gone it returns false and saves nothing.
    Requests::PlayersRequest::SetNewUserCreatedServerCallback(
        [self = weak_from_this()](const ResponseObjectHandler& reply) {
            const std::shared_ptr<Server> server = self.lock();
            return server && server->SaveNewPlayerCreatedAuthDetails(reply);
        });
    m_objectTypesToKeepInCache.push_back("base_inventory");
    m_objectTypesToKeepInCache.push_back("bank");
    m_serverCache->Initialise(*this);
}

void Server::RegisterServerObjects() {
    if (m_delegate) {
        m_delegate->RegisterServerObjects();
    }
    Requests::ServerObjectTypes::RegisterAll();
}

void Server::RegisterProjectServerObject(const std::string& objectTypeName) {
    Requests::ServerObjectFactory::RegisterType<Requests::ServerObjectDocument>(objectTypeName);
}

void Server::SetIsNewVersion(bool isNewVersion, bool isNewInstallation) {
    m_isNewVersion = isNewVersion;
    m_isNewInstallation = isNewInstallation;
}

// An item without data counts as missing. The document returned is the cache item's own, not a
// copy, so changes made to it are seen by everyone who shares it.
std::shared_ptr<Requests::ServerObjectDocument> Server::GetObjectFromCache(const std::string& key) {
    const std::shared_ptr<CacheItem> item = m_serverCache->GetObject(key);
    if (!item || !item->objectData) {
        return nullptr;
    }
    item->objectData->Populate();
    return item->objectData;
}

void Server::RemoveServerObject(const Requests::ServerObjectDocument& document) {
    m_serverCache->RemoveObject(document.objectID);
}

// An empty host address puts the server offline: CheckQueue then returns before sending. The flag
// limits the log line to one per server object, even if the address is worked out again.
void Server::SetBaseURIForEnvironment() {
    m_baseURI = m_hosts.BaseUri(m_currentEnviroment);
    if (m_baseURI.empty() && !m_offlineReported) {
        m_offlineReported = true;
        engine::Log::Info(std::string("server: no ") +
                          (m_currentEnviroment == ServerEnviromentID::LIVE ? "live" : "test") +
                          " server host is set; requests wait and nothing is sent");
    }
}

// The seed is the random value scaled to a whole number, so 0.25 gives 25000000. The details are
// saved at once so that the next start finds an install id and does not create another.
void Server::NewInstall() {
    const int seed = static_cast<int>(engine::Random::Value() * 100000000.0f);
    m_authDetails.initAuthInstallId(seed);
    m_authDetails.SetAuthGameEditionId("android");
    m_authDetails.SaveToPlayerPreferences();
}

// No slash is put between the base URI and the endpoint, so one of them has to bring it. Empty
// parts are left out: endpoint "players", object "abc" and no action give the base followed by
// "players/abc".
std::string Server::CreateAuthURLPrefix(const std::string& endpoint,
                                        const std::string& serverObject,
                                        const std::string& action) const {
    std::string uri = m_baseURI + endpoint;
    if (!serverObject.empty()) {
        uri += "/" + serverObject;
    }
    if (!action.empty()) {
        uri += "/" + action;
    }
    return uri;
}

// Only the URL and the argument text count towards the key, and argsString takes precedence over
// args. The result is empty when there is no text or the hash fails.
std::string Server::CreateQueueKey(const QueueItem& queueItem) {
    const RequestData& data = queueItem.request->requestData;
    const std::string text = data.argsString.empty() ? WriteServerJson(data.args) : data.argsString;
    if (text.empty()) {
        return {};
    }
    engine::Result<std::string> key = QvCore::Utils::Crypto::GetHMAC(queueItem.uri, text);
    if (!key) {
        engine::Log::Error("server: no queue key: " + key.ErrorText());
        return {};
    }
    return std::move(*key);
}

// Enqueue keeps one entry per key, so the first match settles the answer.
bool Server::KeyExistsAndIsActive(const std::string& key) const {
    for (const auto& [existingKey, item] : m_requestQueue) {
        if (existingKey == key) {
            return IsActive(item->status);
        }
    }
    return false;
}

// The offset is added to the device clock: 1000000 with an offset of 2500 gives 1002500. Until an
// offset is set it is 0 and this is plain device time.
std::int64_t Server::GetServerAdjustedEpochTimeMills() const {
    return engine::WallClock::NowMilliseconds() + m_lastServerTimeOffset;
}

std::string Server::QueueRequest(std::shared_ptr<Request> request, const std::string& groupId,
                                 QvCore::Services::ServerErrorCallback errorCallback,
                                 QvCore::Services::ServerReplyCallback finishedCallback,
                                 QvCore::Services::ServerReplyCallback cacheCallback,
                                 std::int64_t cacheTimeout, float responseTimeout) {
    // Stamped here and not in Enqueue, because RequeueSavedRequest shares Enqueue and must keep
    // the offset the request was saved with.
    request->utcOffset = m_lastServerTimeOffset;
    return Enqueue(std::move(request), groupId, std::move(errorCallback),
                   std::move(finishedCallback), std::move(cacheCallback), cacheTimeout,
                   responseTimeout);
}

void Server::RequeueSavedRequest(std::shared_ptr<Request> request) {
    request->retryRequestFromDisk = true;
    // A response timeout of -1 means AuthRequest starts no timer for this entry.
    const std::string key = Enqueue(std::move(request), "", {}, {}, {}, 0, -1.0f);
    // Enqueue returns only a key, and may have joined an existing entry or queued nothing, so the
    // entry is looked up again; without a match nothing is marked.
    for (const auto& [existingKey, item] : m_requestQueue) {
        if (existingKey == key) {
            item->savedToDisk = true;
        }
    }
}

// The key is returned even when nothing was queued. With a cacheTimeout of 60000, a cached answer
// 45000 ms old finishes the request at once; one 90000 ms old goes to the cache callback and the
// request carries on to the queue.
std::string Server::Enqueue(std::shared_ptr<Request> request, const std::string& groupId,
                            QvCore::Services::ServerErrorCallback errorCallback,
                            QvCore::Services::ServerReplyCallback finishedCallback,
                            QvCore::Services::ServerReplyCallback cacheCallback,
                            std::int64_t cacheTimeout, float responseTimeout) {
    // Until a player id is known, only forced requests may enter the queue.
    const bool mayQueue = request->forceDoRequest || !m_authDetails.GetAuthPlayerId().empty();
    auto item = std::make_shared<QueueItem>();
    item->uri = request->urlOverride.empty()
                    ? CreateAuthURLPrefix(request->endpoint, request->uriObject, request->action)
                    : request->urlOverride;
    item->request = request;
    item->cacheTimeout = cacheTimeout;
    item->responseTimeout = responseTimeout;
    // The finished and cache callbacks are copied because they may still be called below; the
    // error callback is not used again here and can be moved.
    item->callbacks.push_back(
        QueueCallbacks{{}, finishedCallback, std::move(errorCallback), cacheCallback, groupId});
    item->cacheKey = CreateQueueKey(*item);
    const std::string key = item->cacheKey;
    const bool gatedByFreeze = GetRequestsFrozen() && !request->ignoreFrozenRequestsFlag;

    if (std::shared_ptr<ResponseObjectHandler> answer =
            m_serverCache->GetCachedObjectHandler(*item)) {
        request->cachedTimestamp = answer->GetCreationTime();
        answer->SetWriteToDisk(request->cacheToDisk);
        answer->SetImportant(request->cacheToDisk);
        const std::int64_t age = GetServerAdjustedEpochTimeMills() - answer->GetCreationTime();
        // While requests are frozen nothing will be sent, so a cached answer of any age is
        // accepted as the final one.
        if (age < cacheTimeout || gatedByFreeze) {
            item->status = QueueStatus::FINISHED;
            // Runs before the caller has received the key, and an exception from it reaches the
            // caller, unlike one from the cache callback.
            if (finishedCallback) {
                finishedCallback(answer.get());
            }
            return key;
        }
        if (cacheCallback) {
            // A throwing cache callback must not stop the request from being queued for a newer
            // answer.
            try {
                cacheCallback(answer.get());
            } catch (const std::exception& error) {
                engine::Log::Error(std::string("server: a cache callback threw: ") + error.what());
            }
        }
    }
    // The request is dropped without calling its error callback; the caller gets only the key.
    if (!mayQueue || gatedByFreeze) {
        return key;
    }
    for (auto& [existingKey, existing] : m_requestQueue) {
        if (existingKey == key) {
            // Joining adds just the callbacks: the entry keeps its own request and timeouts. A
            // settled entry is replaced in its place, and savedToDisk is carried over so that the
            // cache file is still rewritten once the new attempt settles.
            if (IsActive(existing->status)) {
                existing->callbacks.push_back(std::move(item->callbacks.front()));
            } else {
                item->savedToDisk = existing->savedToDisk;
                existing = std::move(item);
            }
            return key;
        }
    }
    m_requestQueue.emplace_back(key, std::move(item));
    return key;
}

void Server::StartQueue() {
    m_queueActive = true;
    RoutineHost().Run(QueueTicker(weak_from_this()));
}

// The server is locked only after each wait and released before the next, so the ticker never
// keeps it alive while sleeping. Pausing the queue does not end this loop; it only makes
// CheckQueue return early.
engine::Routine Server::QueueTicker(std::weak_ptr<Server> self) {
    while (true) {
        co_await engine::WaitForSecondsRealtime(QUEUE_REFRESH_TIME);
        const std::shared_ptr<Server> server = self.lock();
        if (!server || !server->m_queueActive) {
            co_return;
        }
        server->CheckQueue();
    }
}

void Server::CheckQueue() {
    // Comes before the early return, so the file is brought up to date even when offline or
    // paused, and before the queue can be cleared, which would lose the savedToDisk marks.
    ForgetSettledSavedRequests();
    m_hasInternet = engine::Reachability::Internet() != engine::NetworkReachability::NotReachable;
    if (!m_hasInternet || IsOffline() || m_queuePaused || m_requestQueue.empty()) {
        return;
    }
    bool sent = false;
    bool inProgress = false;
    // Sending may fail entries, and their callbacks may queue requests: walk a copy.
    std::vector<std::shared_ptr<QueueItem>> items;
    for (const auto& [key, item] : m_requestQueue) {
        items.push_back(item);
    }
    for (const std::shared_ptr<QueueItem>& item : items) {
        if (IsSendable(item->status)) {
            AuthRequest(item);
            sent = true;
        } else if (item->status == QueueStatus::IN_PROGRESS) {
            inProgress = true;
        }
    }
    // Settled entries stay until a pass finds nothing to send and nothing in progress. Entries
    // queued by callbacks during the pass are not in the copy, but such callbacks run only after a
    // send was tried, so sent is true and they survive.
    if (!sent && !inProgress) {
        m_requestQueue.clear();
    }
}

engine::HttpTransport* Server::Transport() {
    engine::NetSystem* net = engine::NetSystem::Current();
    return net ? &net->GetTransport() : nullptr;
}

// Builds the message afresh for each send. Requests without a URL override get the authenticated
// payload, in the query for GET and in the body otherwise; overridden URLs are used as they stand.
std::shared_ptr<HTTP::Request> Server::MakeHttpRequest(QueueItem& item) {
    Request& request = *item.request;
    const std::string method = request.doHeadRequest ? "HEAD" : request.method;
    std::string url = item.uri;
    std::optional<std::string> body;
    if (IsPeltaRequest(request)) {
        // Rebuilt from the current base URI, which may have changed since the entry was queued.
        // The entry's cacheKey keeps its first value.
        url = CreateAuthURLPrefix(request.endpoint, request.uriObject, request.action);
        item.uri = url;
        JsonTree payload = CreateAuthPayload(request, url, m_authDetails);
        // These fields are added last and replace payload fields of the same name.
        if (request.unAuthPayload.is_object()) {
            for (const auto& [key, value] : request.unAuthPayload.items()) {
                payload[key] = value;
            }
        }
        if (request.method == "GET") {
            url += "?" + SerializePayload(payload);
        } else {
            if (!m_authDetails.GetAuthPlayerId().empty()) {
                url += "?auth_player_id=" + m_authDetails.GetAuthPlayerId();
            }
            body = WriteServerJson(payload);
        }
    } else if (request.method != "GET") {
        body = WriteServerJson(JsonTree());
    }
    // Raw argument text, when given, goes out as the body in place of the JSON built above.
    if (!request.requestData.argsString.empty() && request.method != "GET") {
        body = request.requestData.argsString;
    }
    if (method == "GET" || method == "HEAD" || !body) {
        return std::make_shared<HTTP::Request>(method, url);
    }
    return HTTP::Request::WithText(method, url, std::move(*body));
}

void Server::AuthRequest(const std::shared_ptr<QueueItem>& item) {
    try {
        engine::HttpTransport* transport = Transport();
        if (!transport) {
            throw std::runtime_error("the engine has no HTTP transport");
        }
        std::shared_ptr<HTTP::Request> http = MakeHttpRequest(*item);
        item->status = QueueStatus::IN_PROGRESS;
        // Numbers the sends of one entry, so that a late timer can be told apart. If send 1 is
        // repeated as send 2, the timer of send 1 finds a count of 2 and does nothing.
        const int send = ++item->sendCount;
        if (item->responseTimeout > 0.0f) {
            item->timeoutRoutine = RoutineHost().Run(TimeoutRequest(weak_from_this(), item, send));
        }
        // The entry is held strongly, so it survives a cleared queue until its reply comes; the
        // server is held weakly, and a reply that arrives after its end is dropped.
        http->Send(*transport, [self = weak_from_this(), item, send](HTTP::Request& answered) {
            if (self.lock()) {
                RoutineHost().Run(
                    ProcessResponseRecieved(self, answered.shared_from_this(), item, send));
            }
        });
    } catch (const std::exception& error) {
        engine::Log::Error("server: a request to '" + item->request->endpoint +
                           "' could not be sent: " + error.what());
        // The timer may already be running when Send throws. The entry then fails at once, without
        // going through RetryQueueItem.
        StopTimeout(*item);
        QueueItemError(*item, JsonTree{{"code", NO_CODE_RETURNED},
                                       {"status", "The request could not be sent"}});
    }
}

// The entry is checked after the wait, since it may have been answered, failed or sent again
// meanwhile. DeliverError is called directly because QueueItemError would overwrite TIMEOUT with
// ERROR.
engine::Routine Server::TimeoutRequest(std::weak_ptr<Server> self, std::shared_ptr<QueueItem> item,
                                       int send) {
    co_await engine::WaitForSecondsRealtime(item->responseTimeout);
    const std::shared_ptr<Server> server = self.lock();
    if (!server || item->status != QueueStatus::IN_PROGRESS || item->sendCount != send) {
        co_return;
    }
    item->status = QueueStatus::TIMEOUT;
    server->DeliverError(
        *item, JsonTree{{"code", REQUEST_TIMEOUT}, {"status", "Max specified timeout reached"}});
}

void Server::StopTimeout(QueueItem& item) {
    if (item.timeoutRoutine.IsRunning()) {
        RoutineHost().Stop(item.timeoutRoutine);
    }
    item.timeoutRoutine = {};
}

// Only marks the entry; the next working CheckQueue pass sends it. With MAX_RETRIES at 2, counts
// of 0 and 1 allow another try and a count of 2 fails, unless the retry is forced or the entry has
// a dependantObject.
void Server::RetryQueueItem(QueueItem& queueItem, bool forceRetry) {
    if (forceRetry || queueItem.numRetries < MAX_RETRIES || queueItem.dependantObject) {
        queueItem.status = QueueStatus::REPEAT;
        ++queueItem.numRetries;
        return;
    }
    QueueItemError(queueItem, JsonTree{{"code", NETWORK_LOSS}, {"status", "Max retries exceeded"}});
}

void Server::QueueItemError(QueueItem& queueItem, const JsonTree& error) {
    // Set before the callbacks run, so that one which queues the same request again meets an entry
    // already marked as failed.
    queueItem.status = QueueStatus::ERROR;
    DeliverError(queueItem, error);
}

void Server::DeliverError(QueueItem& queueItem, const JsonTree& error) {
    // Copied because a callback may queue an equal request, and Enqueue can then append to this
    // very list during the loop. Exceptions are held here so that a CheckQueue pass goes on to its
    // remaining entries.
    const std::vector<QueueCallbacks> callbacks = queueItem.callbacks;
    try {
        for (const QueueCallbacks& callback : callbacks) {
            if (callback.error) {
                callback.error(error);
            }
        }
    } catch (const std::exception& thrown) {
        engine::Log::Error(std::string("server: an error callback threw: ") + thrown.what());
    } catch (...) {
        engine::Log::Error("server: an error callback threw");
    }
}

void Server::WriteOutCache(bool threaded) {
    m_serverCache->WriteOutCache(threaded);
}

void Server::ForgetSettledSavedRequests() {
    for (const auto& [key, item] : m_requestQueue) {
        if (item->savedToDisk && !IsActive(item->status)) {
            // One write covers the whole file, so the first settled entry found is enough.
            WriteOutCache(false);
            return;
        }
    }
}

void Server::DoOnApplicationPause(bool pause) {
    if (pause) {
        WriteOutCache(false);
        CheckQueue();
    }
}

// Reached through the callback set in Initialise. Once the player id is saved, Enqueue also
// accepts requests that are not forced.
bool Server::SaveNewPlayerCreatedAuthDetails(const ResponseObjectHandler& responseObjectHandler) {
    return m_authDetails.SaveAuth(responseObjectHandler);
}

}  // namespace QvServer::Server
