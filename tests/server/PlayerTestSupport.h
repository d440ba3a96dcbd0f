#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/device/DeviceSettings.h"
#include "core/services/CoreServices.h"
#include "core/services/PlayerServices.h"
#include "engine/object/Behaviour.h"
#include "server/requests/GDPRConsentRecord.h"

namespace server_test {

// The device services of a device without plug-ins: the language is "en_GB" and the advertising
// id arrives when a test gives it (settings.SetAdvertisingInfo).
class TestDeviceSettingsManager : public engine::Behaviour,
                                  public QvCore::Services::IDeviceSettingsManager {
    ENGINE_COMPONENT(TestDeviceSettingsManager, "Test.DeviceSettingsManager")
public:
    QvCore::Services::IDeviceSettings* Settings() override { return &settings; }
    QvCore::Device::DeviceSettings settings;
};

// Records the consent records it is handed, as "<consent id>=<status>" of each consent, or
// "none" for an absent record.
class RecordingConsent final : public QvCore::Services::IGDPRManager {
public:
    bool HasGivenConsent() override { return false; }
    bool HasAnsweredGDPR() override { return false; }
    bool GDPRApplies() override { return false; }
    void SetConsentRecord(std::shared_ptr<QvServer::Requests::GDPRConsentRecord> record) override {
        if (!record) {
            records.push_back("none");
            return;
        }
        std::string consents;
        for (const auto& element : record->consents) {
            consents += element->consentID + "=" + element->status;
        }
        records.push_back(consents);
    }
    void DoOnApplicationPause(bool) override {}

    std::vector<std::string> records;
};

}  // namespace server_test
