/*
 * Imitates the Java plug-ins on the desktop, so that the Android device code and the event relay
 * run unchanged. Install builds three objects and registers each under the class name its caller
 * looks up. Their Call methods match a method name together with its arguments and return no value
 * at all for anything they do not know. Language, keyboard and permission queries are answered in
 * the return value, while relay messages and the advertising id go through the device's native
 * messages. The objects keep references into the device, which must therefore outlive them.
 */
#include "core/device/DesktopPlugins.h"

#include "core/device/AndroidDeviceSettings.h"
#include "core/device/AppDelegateLoudspeaker.h"
#include "core/device/DeviceSettingsManager.h"
#include "engine/device/SystemLanguage.h"

namespace QvCore::Device {
namespace {

constexpr const char* kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

// Checks number and type together, so a call with a missing or non-text argument is treated as an
// unknown method.
bool HasOnlyTexts(const engine::JavaArguments& arguments, std::size_t count) {
    if (arguments.size() != count) {
        return false;
    }
    for (const engine::JavaValue& argument : arguments) {
        if (!std::holds_alternative<std::string>(argument)) {
            return false;
        }
    }
    return true;
}

}  // namespace

DesktopDeviceLocation::DesktopDeviceLocation(engine::Permissions& permissions,
                                             std::string languageTag,
                                             std::vector<std::string> keyboardTags)
    : m_permissions(permissions),
      m_languageTag(std::move(languageTag)),
      m_keyboardTags(std::move(keyboardTags)) {}

// Two kinds of empty result differ here: a default JavaValue means the method ran and returns
// nothing, while nullopt means no method matched the name and arguments.
std::optional<engine::JavaValue> DesktopDeviceLocation::Call(
    std::string_view method, const engine::JavaArguments& arguments) {
    if (method == "GetLanguageCode" && arguments.empty()) {
        return m_languageTag;
    }
    if (method == "GetCountry" && arguments.empty()) {
        return engine::RegionOfLanguageTag(m_languageTag);
    }
    if (method == "GetNumKeyboards" && arguments.empty()) {
        // Converted to a 32-bit integer, the counterpart of the int that GetKeyboards asks for.
        return static_cast<std::int32_t>(m_keyboardTags.size());
    }
    if (method == "GetKeyboardLanguage" && arguments.size() == 1 &&
        std::holds_alternative<std::int32_t>(arguments[0])) {
        const std::int32_t index = std::get<std::int32_t>(arguments[0]);
        // The sign is tested before the cast, which would turn a negative index into a huge one.
        // With two keyboards, 0 and 1 are listed; 2 or -1 gives an empty string, which
        // GetKeyboards skips.
        const bool listed = index >= 0 && static_cast<std::size_t>(index) < m_keyboardTags.size();
        return listed ? m_keyboardTags[static_cast<std::size_t>(index)] : std::string();
    }
    if (method == "CheckWriteExternalPermission" && arguments.empty()) {
        return m_permissions.HasUserAuthorizedPermission(kWriteExternalStorage);
    }
    if (method == "RequestWriteExternalStoragePermission" && HasOnlyTexts(arguments, 3)) {
        // The three texts are required by the match above but not shown; the request goes straight
        // to the device's permissions.
        m_permissions.RequestUserPermission(kWriteExternalStorage);
        return engine::JavaValue();
    }
    return std::nullopt;
}

std::optional<engine::JavaValue> DesktopBroadcast::Call(std::string_view method,
                                                        const engine::JavaArguments& arguments) {
    if (method != "Start" || !arguments.empty()) {
        return std::nullopt;
    }
    // Counted before the held messages go out, so a Broadcast made during the loop is sent
    // directly instead of being held again.
    ++m_startCount;
    // The exchange empties m_held before the first send, so the loop walks its own list and a
    // second Start repeats nothing.
    for (engine::NativeMessage& message : std::exchange(m_held, {})) {
        m_messages.Send(std::move(message));
    }
    return engine::JavaValue();
}

void DesktopBroadcast::Broadcast(std::string method, std::optional<std::string> argument) {
    engine::NativeMessage message{AppDelegateLoudspeaker::OBJECT_NAME, std::move(method),
                                  std::move(argument)};
    // Messages before the first Start are kept in order of arrival; after it nothing is held.
    if (m_startCount == 0) {
        m_held.push_back(std::move(message));
    } else {
        m_messages.Send(std::move(message));
    }
}

// The answer is fixed at construction: the id "abc" with tracking allowed gives "abc~True".
DesktopAdvertisingIdClient::DesktopAdvertisingIdClient(engine::NativeMessages& messages,
                                                       std::string id, bool trackingAllowed)
    : m_messages(messages), m_answer(std::move(id) + (trackingAllowed ? "~True" : "~False")) {}

std::optional<engine::JavaValue> DesktopAdvertisingIdClient::Call(
    std::string_view method, const engine::JavaArguments& arguments) {
    if (method == "getInstance" && arguments.empty()) {
        // Requires the object to be owned by a shared_ptr, as Install makes it; otherwise
        // shared_from_this throws.
        return engine::JavaObjectPtr(shared_from_this());
    }
    // The one argument, the activity on the Android side, is counted but not examined.
    if (method == "methodName" && arguments.size() == 1) {
        ++m_askCount;
        m_messages.Send({DeviceSettingsManager::OBJECT_NAME, "_OnAdvertisingIDReceived", m_answer});
        return engine::JavaValue();
    }
    return std::nullopt;
}

DesktopPlugins DesktopPlugins::Install(engine::DeviceSystem& device, DesktopPluginOptions options) {
    const std::string languageTag = options.languageTag.value_or(engine::SystemLanguageTag());
    // An explicitly empty list stays empty and means no keyboards; only an unset option falls back
    // to the device language.
    std::vector<std::string> keyboards =
        options.keyboardTags.value_or(std::vector<std::string>{languageTag});
    DesktopPlugins plugins{
        std::make_shared<DesktopDeviceLocation>(device.GetPermissions(), languageTag,
                                                std::move(keyboards)),
        std::make_shared<DesktopBroadcast>(device.GetMessages()),
        std::make_shared<DesktopAdvertisingIdClient>(
            device.GetMessages(), std::move(options.advertisingId), options.trackingAllowed),
    };
    engine::JavaBridge& bridge = device.GetJavaBridge();
    // The names come from the constants the callers use, so registration and lookup cannot drift
    // apart.
    bridge.RegisterClass(AndroidDeviceSettings::DEVICE_LOCATION_CLASS, plugins.deviceLocation);
    bridge.RegisterClass(AppDelegateLoudspeaker::BROADCAST_CLASS, plugins.broadcast);
    bridge.RegisterClass(AndroidDeviceSettings::ADVERTISING_ID_CLASS, plugins.advertisingId);
    return plugins;
}

}  // namespace QvCore::Device
