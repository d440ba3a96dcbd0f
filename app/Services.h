#pragma once

#include <memory>

#include "core/progress/ProgressManager.h"
#include "core/startup/ServiceFactories.h"

namespace app {

// The services the start-up object makes, as this program provides them: the composition root
// that knows every subsystem. Also registers the content types of those services.
QvCore::ServiceFactories MakeServiceFactories();

// The analytics level-progress event of one step of the progress record.
std::shared_ptr<QvCore::Services::ClosedSchema> MakeLevelProgressEvent(
    int level, int stage, QvGameCore::Progress::ProgressState state);

// The analytics event of a game opened from a local notification.
std::shared_ptr<QvCore::Services::ClosedSchema> MakeNotificationResponseEvent();

}  // namespace app
