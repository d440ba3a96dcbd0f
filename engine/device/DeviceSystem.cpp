/*
 * Sets up the device's parts and keeps the reachability source non-null: an empty one becomes
 * DesktopReachability, both at construction and on later replacement.
 */
#include "engine/device/DeviceSystem.h"

#include "engine/device/AndroidStandIns.h"
#include "engine/runtime/Engine.h"

namespace engine {

DeviceSystem::DeviceSystem(DeviceInfo info, std::unique_ptr<ReachabilitySource> reachability)
    : m_info(std::move(info)) {
    SetReachability(std::move(reachability));
    // Runs in the body because the bridge and recorder must already be constructed.
    android::RegisterStandIns(m_javaBridge, m_haptics);
}

DeviceSystem* DeviceSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<DeviceSystem>() : nullptr;
}

void DeviceSystem::SetReachability(std::unique_ptr<ReachabilitySource> reachability) {
    m_reachability =
        reachability ? std::move(reachability) : std::make_unique<DesktopReachability>();
}

}  // namespace engine
