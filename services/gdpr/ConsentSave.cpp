/*
 * Stores each consent's answer and time through the core facade, with the consent id as sub-key so
 * that several consents share the two key names. An absent answer is told apart from a saved
 * refusal.
 */
#include "services/gdpr/ConsentSave.h"

#include "core/facade/Umbrella.h"

namespace QvGDPR::GDPR {

std::optional<bool> SavedConsent(const std::string& consentId) {
    QvCore::Facade::CoreAccess& core = QvCore::Umbrella::Core();
    // The store answers the default for a missing value: two different defaults tell.
    const bool readTrue = core.GetBool(SAVE_AGREED, true, consentId);
    const bool readFalse = core.GetBool(SAVE_AGREED, false, consentId);
    // With nothing saved the reads give true and false and so differ; a saved refusal gives false
    // twice.
    if (readTrue != readFalse) {
        return std::nullopt;
    }
    return readTrue;
}

std::int64_t SavedConsentTime(const std::string& consentId) {
    return QvCore::Umbrella::Core().GetLong(SAVE_TIME_AGREED, 0, consentId);
}

void SaveConsent(const std::string& consentId, bool agreed, std::int64_t time) {
    QvCore::Facade::CoreAccess& core = QvCore::Umbrella::Core();
    core.SetBool(SAVE_AGREED, agreed, consentId);
    core.SetLong(SAVE_TIME_AGREED, time, consentId);
    core.SaveBucketData();
}

}  // namespace QvGDPR::GDPR
