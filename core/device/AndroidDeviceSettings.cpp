/*
 * Answers questions about language, region, keyboards and storage permission by static calls on
 * one Java class, whose handle is created on first use and shared by these methods. Language tags
 * are rewritten into the underscore form before they are returned. The keyboard list is built once
 * and then served from memory. The advertising id takes another path: the plug-in is only asked
 * here, on Android's UI thread, and no id is returned from that call.
 */
#include "core/device/AndroidDeviceSettings.h"

#include <algorithm>

#include "engine/device/AndroidStandIns.h"
#include "engine/device/Culture.h"

namespace QvCore::Device {
namespace {

// The display name of the culture when it names no region, else of its parent culture.
std::optional<std::string> KeyboardDisplayName(const std::string& tag) {
    const std::optional<engine::CultureInfo> culture = engine::FindCulture(tag);
    if (!culture) {
        return std::nullopt;
    }
    if (culture->isNeutral) {
        return culture->displayName;
    }
    // A regional culture takes its parent's name, so the keyboard is labelled by language without
    // the region; with no parent found, its own name serves.
    const std::optional<engine::CultureInfo> parent = engine::FindParentCulture(*culture);
    return parent ? parent->displayName : culture->displayName;
}

}  // namespace

std::string AndroidDeviceSettings::LanguageCodeFromTag(const std::string& tag) {
    // Chinese is handled first because its result depends on the script, not on the second part:
    // "zh-CN" gives "zh_Hans", where the general rule below would give "zh_CN".
    if (tag.find(CHINESE) != std::string::npos) {
        return tag.find(TRADITIONAL) != std::string::npos ? TRADITIONAL_CHINESE
                                                          : SIMPLIFIED_CHINESE;
    }
    const std::size_t dash = tag.find('-');
    if (dash == std::string::npos) {
        return tag;
    }
    // For "sr-Latn-RS" the dashes are at 2 and 7, so 4 characters are taken and the result is
    // "sr_Latn". Without a second dash secondEnd is npos; the count is then huge and substr stops
    // at the end of the text.
    const std::size_t secondEnd = tag.find('-', dash + 1);
    return tag.substr(0, dash) + "_" + tag.substr(dash + 1, secondEnd - dash - 1);
}

const engine::JavaClass& AndroidDeviceSettings::LocationClass() {
    if (!m_androidLocationCls) {
        m_androidLocationCls.emplace(DEVICE_LOCATION_CLASS);
    }
    return *m_androidLocationCls;
}

const std::vector<InstalledKeyboard>& AndroidDeviceSettings::GetKeyboards() {
    if (m_keyboards) {
        return *m_keyboards;
    }
    // Set before the loop so that an empty result is remembered too. Keyboards added on the device
    // later do not appear in this object's list.
    m_keyboards.emplace();
    const int count = LocationClass().CallStatic<int>("GetNumKeyboards");
    for (int i = 0; i < count; ++i) {
        std::string tag = LocationClass().CallStatic<std::string>("GetKeyboardLanguage", i);
        std::replace(tag.begin(), tag.end(), '-', '_');
        if (tag.empty()) {
            continue;
        }
        // Tags of unknown cultures are dropped, so the list can be shorter than the plug-in's
        // count and its indexes need not match the plug-in's.
        if (std::optional<std::string> displayName = KeyboardDisplayName(tag)) {
            m_keyboards->push_back({tag, std::move(*displayName)});
        }
    }
    return *m_keyboards;
}

bool AndroidDeviceSettings::RunAdvertisingIdPlugin(AdvertisingIdCallback callback) {
    // The callback is moved into the base call and must not be used after it. The plug-in is asked
    // only when the base returns false.
    if (DeviceSettings::RunAdvertisingIdPlugin(std::move(callback))) {
        return true;
    }
    AskAdvertisingIdPlugin();
    return false;
}

void AndroidDeviceSettings::AskAdvertisingIdPlugin() {
    const engine::JavaInstance plugin(
        engine::JavaClass(ADVERTISING_ID_CLASS).CallStatic<engine::JavaObjectPtr>("getInstance"),
        ADVERTISING_ID_CLASS);
    const engine::JavaInstance activity(engine::JavaClass(engine::android::kPlayerClass)
                                            .GetStatic<engine::JavaObjectPtr>("currentActivity"),
                                        "currentActivity");
    // The lambda captures both Java handles by value, since it may run after this method has
    // returned and its locals are gone.
    activity.Call("runOnUiThread", engine::JavaRunnable([plugin, activity] {
                      plugin.Call("methodName", activity);
                  }));
}

std::string AndroidDeviceSettings::GetLanguageCode() {
    return LanguageCodeFromTag(LocationClass().CallStatic<std::string>("GetLanguageCode"));
}

// The product plays no part: the country reported is the one GetRegion returns.
void AndroidDeviceSettings::RequestProductLocale([[maybe_unused]] const std::string& productID) {
    SendRecievedCountryCodeEvent(LocationClass().CallStatic<std::string>("GetCountry"));
}

void AndroidDeviceSettings::RequestStoragePermision(const std::string& title,
                                                    const std::string& body,
                                                    const std::string& okay) {
    // Yields no result here; HasStoragePermission has to be called to learn the current state.
    LocationClass().CallStatic("RequestWriteExternalStoragePermission", title, body, okay);
}

bool AndroidDeviceSettings::HasStoragePermission() {
    return LocationClass().CallStatic<bool>("CheckWriteExternalPermission");
}

std::string AndroidDeviceSettings::GetRegion() {
    return LocationClass().CallStatic<std::string>("GetCountry");
}

}  // namespace QvCore::Device
