/*
 * Ties server keys to the members of the consent group and the tracking-prompt group. Both tables
 * are flat, and each key is spelt like its member.
 */
#include "settings/groups/ConsentGroups.h"

#include "server/objects/ServerFieldOps.h"

namespace QvGameSettings::GameSettings {

// A missing key does not always mean zero or off: showGDPRReminderEveryX starts at 2, euCountries
// with a filled list and the cooldown multiplier at 1, which leaves whatever it multiplies
// unchanged.
void GDPR::AddMappings(MappingBuilder<GDPR>& m) {
    m.Map("enabled", &GDPR::enabled)
        .Map("bootsRequired", &GDPR::bootsRequired)
        .Map("sessionsRequired", &GDPR::sessionsRequired)
        .Map("allowNoConsent", &GDPR::allowNoConsent)
        .Map("euCountries", &GDPR::euCountries)
        .Map("useAltText", &GDPR::useAltText)
        .Map("nativeRating", &GDPR::nativeRating)
        .Map("useOneTapGDPRPopUp", &GDPR::useOneTapGDPRPopUp)
        .Map("showGDPRReminderEveryX", &GDPR::showGDPRReminderEveryX)
        .Map("isReminderLocationTopOfScreen", &GDPR::isReminderLocationTopOfScreen)
        .Map("isReminderLocationMiddleOfScreen", &GDPR::isReminderLocationMiddleOfScreen)
        .Map("isGDPRReminderAutoClose", &GDPR::isGDPRReminderAutoClose)
        .Map("gdprAutoCloseTimer", &GDPR::gdprAutoCloseTimer)
        .Map("interstitialGlobalCoolDownNoConsentMultiplier",
             &GDPR::interstitialGlobalCoolDownNoConsentMultiplier)
        .Map("privacyPolicyLink", &GDPR::privacyPolicyLink);
}

// Every switch but delayGDPRshow starts true, so the server has to send false to turn one off;
// leaving its key out keeps it on.
void QvIDFASettings::AddMappings(MappingBuilder<QvIDFASettings>& m) {
    using G = QvIDFASettings;
    m.Map("delayGDPRshow", &G::delayGDPRshow)
        .Map("enabled", &G::enabled)
        .Map("showOnBoot", &G::showOnBoot)
        .Map("softForceAccept", &G::softForceAccept)
        .Map("showSoftMessage", &G::showSoftMessage)
        .Map("useVorlaneStyleOnSoft", &G::useVorlaneStyleOnSoft)
        .Map("showOnOldOS", &G::showOnOldOS);
}

}  // namespace QvGameSettings::GameSettings
