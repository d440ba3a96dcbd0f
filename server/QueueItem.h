#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/services/ServerServices.h"
#include "engine/codec/JsonTree.h"
#include "engine/routine/Routine.h"
#include "server/Request.h"
#include "server/objects/ServerObjectDocument.h"

namespace QvServer::Server {

enum class QueueStatus {
    NEW_REQUEST = 0,
    IN_PROGRESS = 1,
    CANCELED = 2,
    TIMEOUT = 3,
    ERROR = 4,
    REPEAT = 5,
    FINISHED = 6,
    REFRESH = 7,
};

// Sent at the next tick.
bool IsSendable(QueueStatus status);
// An equal request joins the entry instead of replacing it.
bool IsActive(QueueStatus status);

struct ProgressDetail {
    std::string status;
    float completion = 0.0f;
    engine::JsonTree partialData = engine::JsonTree::object();
};

// One requester's callbacks; any may be empty.
struct QueueCallbacks {
    std::function<void(const ProgressDetail&)> progress;  // never called
    QvCore::Services::ServerReplyCallback finished;
    QvCore::Services::ServerErrorCallback error;
    QvCore::Services::ServerReplyCallback cache;
    std::string group;
};

// One queue entry: a request, where it goes, and everyone waiting for its answer.
struct QueueItem {
    std::int64_t creationTimeStamp;
    QueueStatus status = QueueStatus::NEW_REQUEST;
    std::string uri;
    std::shared_ptr<Request> request;
    std::shared_ptr<Requests::ServerObjectDocument> dependantObject;
    float responseTimeout = -1.0f;  // seconds; <= 0: none
    std::int64_t cacheTimeout = 0;  // ms
    bool sessionAvailable = false;
    int timeoutRetryCount = 0;
    bool showPopupForErrors = false;
    std::string cacheKey;
    engine::JsonTree options = engine::JsonTree::object();
    bool ditchRequestIfCanceled = false;
    int numRetries = 0;
    // Requesters in the order they joined.
    std::vector<QueueCallbacks> callbacks;
    engine::RoutineHandle timeoutRoutine;
    // Counts the sends; a reply answers only the send it belongs to.
    int sendCount = 0;
    // The cache file holds the request (it is sent again at the next start until the file is
    // written without it).
    bool savedToDisk = false;

    QueueItem();
};

}  // namespace QvServer::Server
