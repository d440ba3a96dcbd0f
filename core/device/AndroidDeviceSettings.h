#pragma once

#include <optional>
#include <string>

#include "core/device/DeviceSettings.h"
#include "engine/device/JavaBridge.h"

namespace QvCore::Device {

// The device's answers from the game's Android plug-ins, through the Java bridge: every call is
// a static call on the device-location class, except the advertising id, which the
// advertising-id plug-in answers later with a message to "DeviceSettingsManager". Main thread.
class AndroidDeviceSettings final : public DeviceSettings {
public:
    static constexpr const char* DEVICE_LOCATION_CLASS =
        "com.vizareviriz.devicesettings.DeviceLocation";
    static constexpr const char* ADVERTISING_ID_CLASS =
        "com.vorlane.advertisingid.AdvertisingIdClientInfo";
    static constexpr const char* CHINESE = "zh";
    static constexpr const char* TRADITIONAL = "Hant";
    static constexpr const char* TRADITIONAL_CHINESE = "zh_Hant";
    static constexpr const char* SIMPLIFIED_CHINESE = "zh_Hans";

    // The language code of a device language tag: "zh_Hant" or "zh_Hans" for any Chinese tag,
    // else its first two parts joined by "_" ("pt-BR" gives "pt_BR"), or the tag of one part.
    static std::string LanguageCodeFromTag(const std::string& tag);

    // The plug-in's keyboards whose tag names a known culture, with "_" for "-".
    const std::vector<InstalledKeyboard>& GetKeyboards() override;
    // Asks the plug-in again at every call while the id is unknown.
    bool RunAdvertisingIdPlugin(AdvertisingIdCallback callback) override;
    std::string GetLanguageCode() override;
    void RequestProductLocale(const std::string& productID) override;
    void RequestStoragePermision(const std::string& title, const std::string& body,
                                 const std::string& okay) override;
    bool HasStoragePermission() override;
    std::string GetRegion() override;

private:
    // Looked up in the bridge on first use and kept.
    const engine::JavaClass& LocationClass();
    void AskAdvertisingIdPlugin();

    std::optional<engine::JavaClass> m_androidLocationCls;
};

}  // namespace QvCore::Device
