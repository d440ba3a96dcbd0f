#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/device/DeviceSettings.h"
#include "core/services/CoreServices.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/device/NativeMessages.h"

namespace QvCore::Device {

// Owns the device-settings object and takes the plug-ins' answers, which arrive as native
// messages to the object named "DeviceSettingsManager": "_OnProductLocaleFetched(countryCode)",
// "_OnIDFAReceived(status)" and "_OnAdvertisingIDReceived(id~flag)". Main thread only.
class DeviceSettingsManager final : public Utils::BaseBehaviour,
                                    public Services::IDeviceSettingsManager,
                                    public engine::MessageReceiver {
    ENGINE_COMPONENT(DeviceSettingsManager, "QvCore.Device.DeviceSettingsManager")
public:
    static constexpr const char* OBJECT_NAME = "DeviceSettingsManager";

    // Makes the platform's device settings (the Android ones, through the bridge).
    DeviceSettingsManager();
    // A copy makes device settings of its own.
    DeviceSettingsManager(const DeviceSettingsManager& other);

    DeviceSettings* Settings() override { return m_settings.get(); }

    // Raises DeviceSettings::RecievedCountryCode.
    void OnProductLocaleFetched(const std::string& countryCode);
    void OnIDFAReceived(const std::string& status);
    // Stores the answer "id~flag" (flag "True" or "False", case and surrounding blanks ignored);
    // an answer without "~" or without a boolean word is rejected and changes nothing.
    void OnAdvertisingIDReceived(const std::string& result);

    // The id and the tracking flag of an advertising-id answer, when it is one.
    static std::optional<std::pair<std::string, bool>> ParseAdvertisingIdAnswer(
        std::string_view result);

    bool ReceiveNativeMessage(const std::string& method,
                              const std::optional<std::string>& argument) override;

protected:
    // Allows the plug-ins' messages to this object's name.
    void Awake() override;

private:
    std::unique_ptr<DeviceSettings> m_settings;
};

}  // namespace QvCore::Device
