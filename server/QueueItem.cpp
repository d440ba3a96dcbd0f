/*
 * Sorts the queue states for sending and joining, and stamps each new entry with the wall clock.
 */
#include "server/QueueItem.h"

#include "engine/time/WallClock.h"

namespace QvServer::Server {

bool IsSendable(QueueStatus status) {
    return status == QueueStatus::NEW_REQUEST || status == QueueStatus::REPEAT ||
           status == QueueStatus::REFRESH;
}

// True for the sendable states and for IN_PROGRESS.
bool IsActive(QueueStatus status) {
    return status != QueueStatus::CANCELED && status != QueueStatus::TIMEOUT &&
           status != QueueStatus::ERROR && status != QueueStatus::FINISHED;
}

QueueItem::QueueItem() : creationTimeStamp(engine::WallClock::NowMilliseconds()) {}

}  // namespace QvServer::Server
