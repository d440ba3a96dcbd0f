#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/DeviceSystem.h"
#include "engine/device/JavaBridge.h"

// The desktop's stand-ins for the game's Java plug-ins, registered with the engine's bridge under
// their Java class names. Static calls answer at once; the relay broadcasts and the advertising
// id come back later, as native messages. Main thread only.
namespace QvCore::Device {

struct DesktopPluginOptions {
    // The device language, a BCP 47 tag: the system locale's unless set.
    std::optional<std::string> languageTag = std::nullopt;
    // Keyboard language tags; none set: one keyboard of the device language.
    std::optional<std::vector<std::string>> keyboardTags = std::nullopt;
    std::string advertisingId = "00000000-0000-0000-0000-000000000000";
    bool trackingAllowed = false;
};

// "com.vizareviriz.devicesettings.DeviceLocation": the device language and its region, the
// keyboards, and the storage permission among the device's permissions (a request grants it).
class DesktopDeviceLocation final : public engine::JavaObject {
public:
    DesktopDeviceLocation(engine::Permissions& permissions, std::string languageTag,
                          std::vector<std::string> keyboardTags);
    std::optional<engine::JavaValue> Call(std::string_view method,
                                          const engine::JavaArguments& arguments) override;

private:
    engine::Permissions& m_permissions;
    std::string m_languageTag;
    std::vector<std::string> m_keyboardTags;
};

// "com.vizareviriz.apploudspeaker.Broadcast": relays the desktop's application messages to the
// objects named "AppDelegateLoudspeaker", once "Start" has been called.
class DesktopBroadcast final : public engine::JavaObject {
public:
    explicit DesktopBroadcast(engine::NativeMessages& messages) : m_messages(messages) {}
    std::optional<engine::JavaValue> Call(std::string_view method,
                                          const engine::JavaArguments& arguments) override;

    // Sends the relay message, or holds it until the first Start.
    void Broadcast(std::string method, std::optional<std::string> argument = std::nullopt);
    int GetStartCount() const { return m_startCount; }

private:
    engine::NativeMessages& m_messages;
    std::vector<engine::NativeMessage> m_held;
    int m_startCount = 0;
};

// "com.vorlane.advertisingid.AdvertisingIdClientInfo": "getInstance" gives the plug-in, whose
// "methodName(activity)" answers with "_OnAdvertisingIDReceived(id~True|False)" to
// "DeviceSettingsManager".
class DesktopAdvertisingIdClient final
    : public engine::JavaObject,
      public std::enable_shared_from_this<DesktopAdvertisingIdClient> {
public:
    DesktopAdvertisingIdClient(engine::NativeMessages& messages, std::string id,
                               bool trackingAllowed);
    std::optional<engine::JavaValue> Call(std::string_view method,
                                          const engine::JavaArguments& arguments) override;
    // How often the plug-in was asked for the id.
    int GetAskCount() const { return m_askCount; }

private:
    engine::NativeMessages& m_messages;
    std::string m_answer;
    int m_askCount = 0;
};

struct DesktopPlugins {
    // Makes the three and registers them with the device's bridge, which then holds them.
    static DesktopPlugins Install(engine::DeviceSystem& device, DesktopPluginOptions options = {});

    std::shared_ptr<DesktopDeviceLocation> deviceLocation;
    std::shared_ptr<DesktopBroadcast> broadcast;
    std::shared_ptr<DesktopAdvertisingIdClient> advertisingId;
};

}  // namespace QvCore::Device
