/*
 * Routes the plug-ins' text messages to the device settings. Awake allows the three method names,
 * then ReceiveNativeMessage matches the incoming name and hands the text to its handler. The
 * country code goes out as a static event, the IDFA status goes to the settings object, and the
 * advertising id is parsed first and stored only if well formed.
 */
#include "core/device/DeviceSettingsManager.h"

#include <algorithm>
#include <cctype>

#include "core/device/AndroidDeviceSettings.h"
#include "core/utils/StringUtils.h"
#include "engine/device/DeviceSystem.h"
#include "engine/log/Log.h"

namespace QvCore::Device {
namespace {

constexpr const char* kProductLocaleFetched = "_OnProductLocaleFetched";
constexpr const char* kIDFAReceived = "_OnIDFAReceived";
constexpr const char* kAdvertisingIDReceived = "_OnAdvertisingIDReceived";

// The four-iterator std::equal also compares lengths, so "true" does not match "true1". The casts
// are needed because std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<bool> ParseBooleanWord(std::string_view word) {
    word = Utils::StringUtils::Trim(word);
    if (EqualsIgnoringCase(word, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(word, "false")) {
        return false;
    }
    return std::nullopt;
}

}  // namespace

DeviceSettingsManager::DeviceSettingsManager()
    : m_settings(std::make_unique<AndroidDeviceSettings>()) {}

// The base is copied but the settings are made afresh, so a stored advertising id and queued
// callbacks stay with the original.
DeviceSettingsManager::DeviceSettingsManager(const DeviceSettingsManager& other)
    : Utils::BaseBehaviour(other), m_settings(std::make_unique<AndroidDeviceSettings>()) {}

void DeviceSettingsManager::Awake() {
    // With no current device system there is nothing to register with, and the component still
    // works when its handlers are called directly.
    if (engine::DeviceSystem* device = engine::DeviceSystem::Current()) {
        for (const char* method : {kProductLocaleFetched, kIDFAReceived, kAdvertisingIDReceived}) {
            device->GetMessages().Allow(OBJECT_NAME, method);
        }
    }
}

void DeviceSettingsManager::OnProductLocaleFetched(const std::string& countryCode) {
    DeviceSettings::SendRecievedCountryCodeEvent(countryCode);
}

void DeviceSettingsManager::OnIDFAReceived(const std::string& status) {
    m_settings->HandleIDFAResponseReceived(status);
}

std::optional<std::pair<std::string, bool>> DeviceSettingsManager::ParseAdvertisingIdAnswer(
    std::string_view result) {
    const std::size_t tilde = result.find('~');
    if (tilde == std::string_view::npos) {
        return std::nullopt;
    }
    // The flag ends at a second '~' or at the end of the text. For "ab12~True~x" the tildes are at
    // 4 and 9, so 9 - 4 - 1 = 4 characters, "True". Without a second one, npos makes the count
    // huge and substr clamps it to the rest.
    const std::string_view flagPart =
        result.substr(tilde + 1, result.find('~', tilde + 1) - tilde - 1);
    const std::optional<bool> flag = ParseBooleanWord(flagPart);
    if (!flag) {
        return std::nullopt;
    }
    // The id may be empty: "~False" is accepted as an empty id with tracking off.
    return std::pair(std::string(result.substr(0, tilde)), *flag);
}

void DeviceSettingsManager::OnAdvertisingIDReceived(const std::string& result) {
    const auto answer = ParseAdvertisingIdAnswer(result);
    if (!answer) {
        engine::Log::Warning("DeviceSettingsManager: advertising id answer not understood");
        return;
    }
    m_settings->SetAdvertisingInfo(answer->first, answer->second);
}

bool DeviceSettingsManager::ReceiveNativeMessage(const std::string& method,
                                                 const std::optional<std::string>& argument) {
    // A message without an argument is handled as empty text, which the advertising-id parser
    // rejects for lack of a '~'.
    const std::string text = argument.value_or("");
    if (method == kProductLocaleFetched) {
        OnProductLocaleFetched(text);
    } else if (method == kIDFAReceived) {
        OnIDFAReceived(text);
    } else if (method == kAdvertisingIDReceived) {
        OnAdvertisingIDReceived(text);
    } else {
        // False means only that the name is unknown; a recognised message whose answer was
        // rejected still returns true.
        return false;
    }
    return true;
}

}  // namespace QvCore::Device
