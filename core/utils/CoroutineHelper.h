#pragma once

#include "core/utils/MonoSingleton.h"
#include "engine/routine/Routine.h"

namespace QvCore::Utils {

// The shared routine host for code that is not a component (the facade's delayed calls, the
// download caches). Created on first use and persistent. Main thread only.
class CoroutineHelper final : public MonoSingleton<CoroutineHelper> {
    ENGINE_COMPONENT(CoroutineHelper, "QvCore.Utils.CoroutineHelper")
public:
    CoroutineHelper() = default;

    engine::RoutineHandle Run(engine::Routine routine);
    void Stop(const engine::RoutineHandle& handle);
};

}  // namespace QvCore::Utils
