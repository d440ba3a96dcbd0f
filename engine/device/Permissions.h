#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

// The device's runtime permissions by name ("android.permission.CAMERA"). On the desktop a
// permission is a flag that a request grants; nothing is granted at start. Main thread only.
class Permissions {
public:
    bool HasUserAuthorizedPermission(const std::string& permission) const;
    // Asks the user; the desktop user always agrees.
    void RequestUserPermission(const std::string& permission);
    void Grant(const std::string& permission) { m_granted.insert(permission); }
    // How often the permission was requested.
    int RequestCount(const std::string& permission) const;

private:
    std::set<std::string> m_granted;
    std::map<std::string, int> m_requests;
};

// Static access to the current engine's permissions: nothing is granted and requests are
// dropped (with an error) when the engine has no DeviceSystem. Main thread only.
class Permission {
public:
    static bool HasUserAuthorizedPermission(const std::string& permission);
    static void RequestUserPermission(const std::string& permission);
};

}  // namespace engine
