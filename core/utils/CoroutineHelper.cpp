/*
 * Opens the component's own routine calls to outside code; Stop takes the handle Run returned.
 */
#include "core/utils/CoroutineHelper.h"

namespace QvCore::Utils {

engine::RoutineHandle CoroutineHelper::Run(engine::Routine routine) {
    return StartRoutine(std::move(routine));
}

void CoroutineHelper::Stop(const engine::RoutineHandle& handle) {
    StopRoutine(handle);
}

}  // namespace QvCore::Utils
