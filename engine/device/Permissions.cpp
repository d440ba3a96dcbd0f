/*
 * Keeps a set of granted permission names and a request count per name, and forwards the static
 * calls to the current DeviceSystem. A request counts and grants in one step, so a check made
 * right after it already answers true.
 */
#include "engine/device/Permissions.h"

#include "engine/device/DeviceSystem.h"
#include "engine/log/Log.h"

namespace engine {

bool Permissions::HasUserAuthorizedPermission(const std::string& permission) const {
    return m_granted.contains(permission);
}

void Permissions::RequestUserPermission(const std::string& permission) {
    // operator[] starts an unseen name at 0, so its first request gives 1; Grant leaves this count
    // alone.
    ++m_requests[permission];
    m_granted.insert(permission);
}

int Permissions::RequestCount(const std::string& permission) const {
    const auto found = m_requests.find(permission);
    return found == m_requests.end() ? 0 : found->second;
}

bool Permission::HasUserAuthorizedPermission(const std::string& permission) {
    const DeviceSystem* device = DeviceSystem::Current();
    return device && device->GetPermissions().HasUserAuthorizedPermission(permission);
}

void Permission::RequestUserPermission(const std::string& permission) {
    if (DeviceSystem* device = DeviceSystem::Current()) {
        device->GetPermissions().RequestUserPermission(permission);
    } else {
        Log::Error("Permission: no device to ask for " + permission);
    }
}

}  // namespace engine
