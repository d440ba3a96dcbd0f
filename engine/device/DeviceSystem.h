#pragma once

#include <memory>

#include "engine/device/DeviceInfo.h"
#include "engine/device/HapticRecorder.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/NativeMessages.h"
#include "engine/device/Permissions.h"
#include "engine/device/Reachability.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

// The device the engine runs on: its information, reachability, permissions and haptic output,
// the Java bridge (with the engine player's own classes registered) and the native messages,
// which it delivers at the start of every frame. The static facades (SystemInfo, Reachability,
// Permission, JavaClass) read the current engine's one. Main thread, except NativeMessages::Send.
class DeviceSystem final : public EngineSystem {
public:
    // Desktop reachability when `reachability` is empty.
    explicit DeviceSystem(DeviceInfo info = DetectDesktopDeviceInfo(),
                          std::unique_ptr<ReachabilitySource> reachability = nullptr);
    DeviceSystem(const DeviceSystem&) = delete;
    DeviceSystem& operator=(const DeviceSystem&) = delete;

    // The current engine's device system, or nullptr.
    static DeviceSystem* Current();

    void BeginFrame() override { m_messages.DeliverPending(); }

    const DeviceInfo& GetInfo() const { return m_info; }
    void SetInfo(DeviceInfo info) { m_info = std::move(info); }
    ReachabilitySource& GetReachability() { return *m_reachability; }
    void SetReachability(std::unique_ptr<ReachabilitySource> reachability);
    NativeMessages& GetMessages() { return m_messages; }
    JavaBridge& GetJavaBridge() { return m_javaBridge; }
    const JavaBridge& GetJavaBridge() const { return m_javaBridge; }
    Permissions& GetPermissions() { return m_permissions; }
    const Permissions& GetPermissions() const { return m_permissions; }
    HapticRecorder& GetHaptics() { return m_haptics; }

private:
    DeviceInfo m_info;
    std::unique_ptr<ReachabilitySource> m_reachability;
    NativeMessages m_messages;
    HapticRecorder m_haptics;
    JavaBridge m_javaBridge;
    Permissions m_permissions;
};

}  // namespace engine
