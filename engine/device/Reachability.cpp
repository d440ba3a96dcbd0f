/*
 * Answers from an optional probe, asked anew at each call, and routes the static question to the
 * current device.
 */
#include "engine/device/Reachability.h"

#include "engine/device/DeviceSystem.h"

namespace engine {

NetworkReachability DesktopReachability::Current() {
    // The probe is tested before the call because calling an empty std::function throws.
    if (m_probe && !m_probe()) {
        return NetworkReachability::NotReachable;
    }
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

NetworkReachability Reachability::Internet() {
    DeviceSystem* device = DeviceSystem::Current();
    return device ? device->GetReachability().Current()
                  : NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace engine
