/*
 * Carries a reply from the HTTP response to the outcome of its queue entry: finished, put back for
 * a retry, or failed. Game server replies are first checked for status codes that concern the
 * whole queue, then decoded in two layers on worker threads: an outer object whose "response" is a
 * string, and the JSON object inside that string. The server may go away or the entry may change
 * during a decode, so the routine holds the server weakly across the waits and checks both again
 * afterwards.
 */
#include <exception>
#include <optional>

#include "core/utils/CoroutineHelper.h"
#include "core/utils/WaitForThreadedTask.h"
#include "engine/codec/JsonRead.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Preferences.h"
#include "engine/time/WallClock.h"
#include "server/ResponseObjectHandler.h"
#include "server/Server.h"
#include "server/ServerJson.h"
#include "server/http/HttpRequest.h"
#include "server/ui/PopupForceUpgrade.h"

namespace QvServer::Server {

// One decode on a worker thread; the routine reads the result once the wait is over. Outside the
// anonymous namespace: the reply routine's frame holds it.
struct ReplyDecode {
    // Empty until the worker stores its outcome; the readers treat empty like a failed decode.
    std::optional<engine::Result<engine::JsonTree>> result;
};

namespace {

using engine::JsonTree;
using QvCore::Utils::WaitForThreadedTask;

// The entry still waits for the answer to its send number `send` (not timed out or answered).
bool AnswersSend(const QueueItem& item, int send) {
    // With sendCount at 2, an answer carrying send 1 does not match, so a late reply cannot settle
    // the newer send.
    return item.status == QueueStatus::IN_PROGRESS && item.sendCount == send;
}

std::shared_ptr<ReplyDecode> StartDecode(std::string text,
                                         std::unique_ptr<WaitForThreadedTask>& wait) {
    auto decode = std::make_shared<ReplyDecode>();
    // The task owns the text and shares the decode, so neither depends on the routine's frame.
    wait = std::make_unique<WaitForThreadedTask>(
        [decode, text = std::move(text)] { decode->result.emplace(ReadServerJson(text)); });
    return decode;
}

// The pointer leads into the decode's own tree, so the caller must keep the decode alive while
// using it.
const JsonTree* DecodedObject(const ReplyDecode& decode) {
    return decode.result && decode.result->Ok() && decode.result->Value().is_object()
               ? &decode.result->Value()
               : nullptr;
}

JsonTree ErrorTable(int code, const JsonTree& status) {
    return JsonTree{{"code", code}, {"status", status}};
}

}  // namespace

bool Server::CheckStatusCodeSuccess(int code) {
    // Serves both the HTTP status of override replies and the code inside a game server reply.
    return code == REQUEST_SUCCESS || code == CREATE_SUCCESS || code == UPDATE_SUCCESS ||
           code == AUTH_SUCCESS;
}

bool Server::ShouldFreezeRequests(const JsonTree* extraData) {
    // The key's presence alone decides; its value is not read.
    return extraData && extraData->is_object() && extraData->contains("freeze_requests");
}

engine::Routine Server::ProcessResponseRecieved(std::weak_ptr<Server> self,
                                                std::shared_ptr<HTTP::Request> request,
                                                std::shared_ptr<QueueItem> item, int send) {
    {
        // The block ends before the first wait, so this strong reference does not keep the server
        // alive during the decode.
        const std::shared_ptr<Server> server = self.lock();
        // A reply after its time-out, or to an entry already answered, is ignored.
        if (!server || !AnswersSend(*item, send)) {
            co_return;
        }
        // Stopped ahead of the decodes, so that their duration does not count towards the
        // time-out.
        server->StopTimeout(*item);
        const bool toGameServer = IsPeltaRequest(*item->request);
        // The queue was paused while this request was under way: the entry goes back without its
        // reply being looked at.
        if (toGameServer && server->m_queuePaused) {
            server->RetryQueueItem(*item, true);
            co_return;
        }
        // A missing response makes this return false, which leaves that case to the next check.
        if (toGameServer && server->CheckServerKnownErrors(*request, *item)) {
            co_return;
        }
        if (!request->response) {
            server->RetryQueueItem(*item, false);
            co_return;
        }
        if (!toGameServer) {
            server->HandleOverrideReply(*request, *item);
            co_return;
        }
    }
    const HTTP::Response& response = *request->response;
    // A status of 0 means the response brought no code, so errors built from httpCode carry
    // NO_CODE_RETURNED instead.
    const int httpCode = response.status != 0 ? response.status : NO_CODE_RETURNED;
    const JsonTree malformed = ErrorTable(httpCode, "Malformed reply");

    std::unique_ptr<WaitForThreadedTask> outerWait;
    const std::shared_ptr<ReplyDecode> outer = StartDecode(response.Text(), outerWait);
    co_await *outerWait;
    std::shared_ptr<Server> server = self.lock();
    if (!server || !AnswersSend(*item, send)) {
        co_return;
    }
    const JsonTree* outerObject = DecodedObject(*outer);
    // Text that fails to parse counts as empty too: for an HTML error page the entry gets the HTTP
    // status and message rather than "Malformed reply".
    const bool outerEmpty = !outer->result || !outer->result->Ok() ||
                            outer->result->Value().is_null() || outer->result->Value() == "";
    if (outerEmpty) {
        server->QueueItemError(*item, ErrorTable(response.status, response.message));
        co_return;
    }
    // Tested before "response", so an outer object holding both is treated as an error.
    if (outerObject && outerObject->contains("message")) {
        server->QueueItemError(
            *item,
            ErrorTable(engine::TryGetInt32(*outerObject, "status").value_or(NO_CODE_RETURNED),
                       (*outerObject)["message"]));
        co_return;
    }
    // The view points into the outer tree; the second decode gets its own copy of the text.
    const std::optional<std::string_view> innerText =
        outerObject ? engine::TryGetString(*outerObject, "response") : std::nullopt;
    if (!innerText) {
        server->QueueItemError(*item, malformed);
        co_return;
    }
    std::unique_ptr<WaitForThreadedTask> innerWait;
    const std::shared_ptr<ReplyDecode> inner = StartDecode(std::string(*innerText), innerWait);
    // Released for the second wait for the same reason as before the first, then locked and
    // checked again.
    server.reset();
    co_await *innerWait;
    server = self.lock();
    if (!server || !AnswersSend(*item, send)) {
        co_return;
    }
    const JsonTree* innerObject = DecodedObject(*inner);
    // HandleInnerReply indexes both keys on a const tree, where a missing key is undefined
    // behaviour, so their presence must be settled here.
    if (!innerObject || !innerObject->contains("resources") ||
        !engine::FindMember(*innerObject, "status") || !(*innerObject)["status"].is_object()) {
        server->QueueItemError(*item, malformed);
        co_return;
    }
    server->HandleInnerReply(*request, *item, *innerObject);
}

// Judges the reply by its HTTP status alone; the body is not decoded, so the callbacks get a null
// view. The caller has already made sure that a response exists.
void Server::HandleOverrideReply(HTTP::Request& request, QueueItem& item) {
    const int status = request.response->status;
    if (CheckStatusCodeSuccess(status)) {
        item.status = QueueStatus::FINISHED;
        DeliverFinished(item, nullptr);
    } else {
        QueueItemError(item, JsonTree{{"code", status}});
    }
}

void Server::HandleInnerReply(const HTTP::Request& request, QueueItem& item,
                              const JsonTree& inner) {
    // Done before the code is examined, so failure replies correct the clock as well. A server
    // time of 1000500 against a local 1000000 gives an offset of 500.
    if (const std::optional<std::int64_t> time = engine::TryGetInt64(inner, "time")) {
        m_lastServerTimeOffset = *time - engine::WallClock::NowMilliseconds();
    }
    const JsonTree& status = inner["status"];
    const JsonTree& resources = inner["resources"];
    const int code = engine::TryGetInt32(status, "code").value_or(NO_CODE_RETURNED);
    if (CheckStatusCodeSuccess(code)) {
        item.status = QueueStatus::FINISHED;
        // Set from each successful reply: one without the key lifts an earlier freeze.
        m_authDetails.SetFreezeRequests(
            ShouldFreezeRequests(engine::FindMember(resources, "extra_data")));
        // While requests are frozen the entry still ends as finished, but it is neither cached nor
        // delivered unless its request ignores the freeze.
        if (GetRequestsFrozen() && !item.request->ignoreFrozenRequestsFlag) {
            return;
        }
        if (item.dependantObject) {
            m_serverCache->RemoveDependantObject(item);
        }
        // This shared pointer keeps the view alive through the callbacks, which receive a raw
        // pointer.
        const std::shared_ptr<ResponseObjectHandler> view =
            m_serverCache->CreateObjectHandler(resources, item, GetServerAdjustedEpochTimeMills());
        DeliverFinished(item, view.get());
        return;
    }
    // This code tells the caller nothing about the failure, so the HTTP status is reported in its
    // place.
    if (code == NOTHING) {
        const int httpStatus = request.response->status;
        QueueItemError(
            item, ErrorTable(httpStatus != 0 ? httpStatus : NO_CODE_RETURNED, "Malformed reply"));
        return;
    }
    // A missing message becomes a JSON null, and the resources go along so that the error's
    // receiver can read them.
    const JsonTree* message = engine::FindMember(status, "message");
    JsonTree error = ErrorTable(code, message ? *message : JsonTree());
    error["resources"] = resources;
    QueueItemError(item, error);
}

// Returns true when the entry has been dealt with here and the caller must stop; false lets normal
// handling go on.
bool Server::CheckServerKnownErrors(HTTP::Request& request, QueueItem& item) {
    if (!request.response) {
        return false;
    }
    const int status = request.response->status;
    if (status == NOTHING && request.response->Text().empty()) {
        RetryQueueItem(item, true);
        return true;
    }
    switch (status) {
        case PROCESSING:
            ProcessProcessing();
            RetryQueueItem(item, true);
            return true;
        case LIVE_REDIRECT_ERROR:
            // Without a player id the client may move to another environment; with one it stays
            // where it is and pauses for a while.
            if (m_authDetails.GetAuthPlayerId().empty()) {
                ProcessRedirect();
            } else {
                ProcessProcessing();
            }
            RetryQueueItem(item, true);
            return true;
        case VERSION_ERROR:
            ProcessUpdateAvailable();
            KeepForRestartOrFail(item, status, "Update required");
            return true;
        case SOFT_SERVER_MAINTENANCE:
        case MAINTENANCE_ERROR:
            // Also stops a pause ticker that is already running from resuming the queue when its
            // wait ends.
            m_pausedForRun = true;
            PauseQueue();
            RetryQueueItem(item, true);
            return true;
        case LOCKED:
            m_pausedForRun = true;
            PauseQueue();
            KeepForRestartOrFail(item, status, "Locked");
            return true;
        default:
            return false;
    }
}

// An entry that is not kept on disk fails at once, so its caller hears of it instead of waiting on
// a paused queue.
void Server::KeepForRestartOrFail(QueueItem& item, int code, const char* status) {
    if (item.request->retryRequestFromDisk) {
        // Waits in the paused queue; the cache file keeps it for the next start.
        RetryQueueItem(item, true);
    } else {
        QueueItemError(item, ErrorTable(code, status));
    }
}

void Server::DeliverFinished(QueueItem& item, ResponseObjectHandler* view) {
    // Iterates over a copy, because a callback may change the entry's own list while the loop
    // runs.
    const std::vector<QueueCallbacks> callbacks = item.callbacks;
    for (const QueueCallbacks& callback : callbacks) {
        if (!callback.finished) {
            continue;
        }
        // Guarded one by one, so a throwing callback neither stops the later ones nor escapes into
        // the reply routine.
        try {
            callback.finished(view);
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("server: a finished callback threw: ") + error.what());
        } catch (...) {
            engine::Log::Error("server: a finished callback threw");
        }
    }
}

void Server::ProcessProcessing() {
    PauseQueue();
    QvCore::Utils::CoroutineHelper::Instance()->Run(ProcessingPauseTicker(weak_from_this()));
}

engine::Routine Server::ProcessingPauseTicker(std::weak_ptr<Server> self) {
    co_await engine::WaitForSecondsRealtime(PROCESSING_PAUSE_TIME);
    // The pause may have become a lasting one during the wait, in which case the queue stays
    // paused.
    if (const std::shared_ptr<Server> server = self.lock(); server && !server->m_pausedForRun) {
        server->UnPauseQueue();
    }
}

// Moves one environment down and saves it: LIVE (3) becomes UAT (2), and a further redirect makes
// that STAGING (1), where it stays. The queue is paused while the environment and the base address
// change, so the two are in step when sending resumes.
void Server::ProcessRedirect() {
    PauseQueue();
    if (m_currentEnviroment == ServerEnviromentID::LIVE) {
        m_currentEnviroment = ServerEnviromentID::UAT;
    } else if (m_currentEnviroment == ServerEnviromentID::UAT) {
        m_currentEnviroment = ServerEnviromentID::STAGING;
    }
    engine::Preferences::SetInt(ENVIRONMENT_KEY, static_cast<int>(m_currentEnviroment));
    engine::Preferences::Save();
    SetBaseURIForEnvironment();
    UnPauseQueue();
}

void Server::ProcessUpdateAvailable() {
    m_pausedForRun = true;
    PauseQueue();
    engine::Log::Warning("server: this version of the game must be updated");
    engine::GameObject* popupTemplate = m_delegate ? m_delegate->GetForceUpgradePopUp() : nullptr;
    if (popupTemplate && !m_forceUpgradeShown) {
        // Set only if a pop-up was really made, so a failed attempt can be repeated.
        m_forceUpgradeShown =
            QvCore::UI::PopUpBase::ShowPopup<UI::PopupForceUpgrade>(*popupTemplate) != nullptr;
    }
}

}  // namespace QvServer::Server
