#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/services/CoreServices.h"

namespace QvCore::Device {

struct InstalledKeyboard {
    std::string languageID;  // "en_GB"
    std::string languageDisplayName;
    friend bool operator==(const InstalledKeyboard&, const InstalledKeyboard&) = default;
};

// Called with the advertising id and whether the user allows ad tracking.
using AdvertisingIdCallback = std::function<void(const std::string& id, bool isTrackingAllowed)>;

// The device's answers, platform-neutral: these are the fixed answers of a device without
// plug-ins; a platform's subclass asks its plug-ins. Main thread only.
class DeviceSettings : public Services::IDeviceSettings {
public:
    static Events::Event<std::string>& RecievedCountryCodeNetwork();
    static Events::Event<std::string>& RecievedCountryCode();
    // trackingEnabled.
    static Events::Event<bool>& IDFAReceived();
    static void SendRecievedCountryCodeNetworkEvent(const std::string& code);
    static void SendRecievedCountryCodeEvent(const std::string& code);
    static void SendIDFAReceivedEvent(bool trackingEnabled);

    // Listed on the first call, then kept: here one keyboard, {"en_GB", "English"}.
    virtual const std::vector<InstalledKeyboard>& GetKeyboards();
    // With the id known: calls back at once and answers true. Otherwise queues the callback
    // until SetAdvertisingInfo and answers false.
    virtual bool RunAdvertisingIdPlugin(AdvertisingIdCallback callback);
    std::string GetLanguageCode() override { return "en_GB"; }
    // Raises RecievedCountryCode before it returns; here with "GB".
    virtual void RequestProductLocale(const std::string& productID);
    virtual void RequestCountryCodeFromNetwork() {}
    virtual void RequestStoragePermision([[maybe_unused]] const std::string& title,
                                         [[maybe_unused]] const std::string& body,
                                         [[maybe_unused]] const std::string& okay) {}
    virtual void RequestIDFA() {}
    virtual void SetAdvertiserTrackingEnabled([[maybe_unused]] bool trackingEnabled) {}
    bool IsHardIDFAAvailable() override { return false; }
    bool IsSoftIDFAAvailable() override { return false; }
    bool HasStoragePermission() override { return false; }
    virtual float OSVersionNumberAsFloat() { return 0.0f; }
    virtual std::string ShortOSVersionNumber() { return {}; }
    std::string GetRegion() override { return {}; }
    virtual void HandleIDFAResponseReceived([[maybe_unused]] const std::string& status) {}

    // Keeps both values, then calls every queued callback once with them and forgets them.
    void SetAdvertisingInfo(const std::string& id, bool isTrackingAllowed);
    // Empty until an answer has arrived in this run.
    const std::string& GetAdvertisingId() const { return m_advertisingId; }
    bool IsTrackingAllowed() const { return m_isTrackingAllowed; }

protected:
    std::optional<std::vector<InstalledKeyboard>> m_keyboards;

private:
    std::string m_advertisingId;
    bool m_isTrackingAllowed = false;
    std::vector<AdvertisingIdCallback> m_advertisingIdCallbacks;
};

}  // namespace QvCore::Device
