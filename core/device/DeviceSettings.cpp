/*
 * Supplies a device's default answers and the process-wide events that carry later answers to
 * listeners. Advertising-id requests made before an id is known wait in m_advertisingIdCallbacks,
 * and SetAdvertisingInfo releases them; requests made afterwards are answered from the stored
 * values.
 */
#include "core/device/DeviceSettings.h"

#include <utility>

namespace QvCore::Device {

Events::Event<std::string>& DeviceSettings::RecievedCountryCodeNetwork() {
    static Events::Event<std::string> s_event;
    return s_event;
}

Events::Event<std::string>& DeviceSettings::RecievedCountryCode() {
    static Events::Event<std::string> s_event;
    return s_event;
}

Events::Event<bool>& DeviceSettings::IDFAReceived() {
    static Events::Event<bool> s_event;
    return s_event;
}

void DeviceSettings::SendRecievedCountryCodeNetworkEvent(const std::string& code) {
    RecievedCountryCodeNetwork().Raise(code);
}

void DeviceSettings::SendRecievedCountryCodeEvent(const std::string& code) {
    RecievedCountryCode().Raise(code);
}

void DeviceSettings::SendIDFAReceivedEvent(bool trackingEnabled) {
    IDFAReceived().Raise(trackingEnabled);
}

const std::vector<InstalledKeyboard>& DeviceSettings::GetKeyboards() {
    // The optional separates "not listed yet" from an empty list, so a list already stored is
    // returned as it is.
    if (!m_keyboards) {
        m_keyboards = std::vector<InstalledKeyboard>{{"en_GB", "English"}};
    }
    return *m_keyboards;
}

bool DeviceSettings::RunAdvertisingIdPlugin(AdvertisingIdCallback callback) {
    // An empty id counts as unknown: after SetAdvertisingInfo("", false) the waiting callbacks
    // have run, yet the next request queues again.
    if (m_advertisingId.empty()) {
        m_advertisingIdCallbacks.push_back(std::move(callback));
        return false;
    }
    // Calling an empty std::function would throw, so a null callback is skipped and the answer is
    // still true.
    if (callback) {
        callback(m_advertisingId, m_isTrackingAllowed);
    }
    return true;
}

void DeviceSettings::RequestProductLocale([[maybe_unused]] const std::string& productID) {
    SendRecievedCountryCodeEvent("GB");
}

void DeviceSettings::SetAdvertisingInfo(const std::string& id, bool isTrackingAllowed) {
    // Both values are stored before any callback runs, so a callback that asks again gets a
    // non-empty new id at once instead of queueing.
    m_advertisingId = id;
    m_isTrackingAllowed = isTrackingAllowed;
    // Callbacks queued while these run wait for the next answer.
    const std::vector<AdvertisingIdCallback> waiting = std::exchange(m_advertisingIdCallbacks, {});
    for (const AdvertisingIdCallback& callback : waiting) {
        if (callback) {
            callback(id, isTrackingAllowed);
        }
    }
}

}  // namespace QvCore::Device
