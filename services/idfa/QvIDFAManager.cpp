/*
 * Answers questions about tracking permission from the save, reading it afresh at each call. Until
 * Initialise has stored the device settings manager, both queries return false.
 */
#include "services/idfa/QvIDFAManager.h"

#include "core/events/CoreEvents.h"
#include "core/facade/Umbrella.h"

namespace QvCore::IDFA {

std::shared_ptr<QvIDFAManager> QvIDFAManager::CreateForStartup(
    engine::Ref<engine::Component>, Services::IDeviceSettingsManager* deviceSettingsManager) {
    auto manager = std::make_shared<QvIDFAManager>();
    manager->Initialise(deviceSettingsManager);
    return manager;
}

void QvIDFAManager::Initialise(Services::IDeviceSettingsManager* deviceSettingsManager) {
    m_deviceSettingsManager = deviceSettingsManager;
    // Raised after the pointer is stored, so a listener that queries this manager already gets
    // real answers.
    Events::CoreEvents::SendOnIDFACompleted();
}

bool QvIDFAManager::IsIDFAAnswered() {
    Services::IDeviceSettings* settings =
        m_deviceSettingsManager ? m_deviceSettingsManager->Settings() : nullptr;
    return settings && settings->IsHardIDFAAvailable() &&
           Umbrella::Core().GetBool(SAVE_HARD_ANSWERED, false);
}

bool QvIDFAManager::IsIDFARejected() {
    // An answer saved without an acceptance value defaults to accepted, so it does not count as a
    // refusal.
    return IsIDFAAnswered() && !Umbrella::Core().GetBool(SAVE_HARD_ACCEPTED, true);
}

}  // namespace QvCore::IDFA
