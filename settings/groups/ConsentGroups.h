#pragma once

#include "settings/groups/SettingsGroup.h"

namespace QvGameSettings::GameSettings {

// "gdpr": when and how consent to tracking is asked. Every document has one.
class GDPR : public SettingsGroup<GDPR> {
public:
    static void AddMappings(MappingBuilder<GDPR>& m);

    bool enabled = false;
    std::int32_t bootsRequired = 0;
    std::int32_t sessionsRequired = 0;
    bool allowNoConsent = false;
    // Regions where consent is asked, in this order.
    StringList euCountries = {"GB", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR",
                              "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL",
                              "PL", "PT", "RO", "SK", "SI", "ES", "SE", "CH", "AT"};
    bool useAltText = false;
    bool nativeRating = false;
    bool useOneTapGDPRPopUp = false;
    std::int32_t showGDPRReminderEveryX = 2;
    bool isReminderLocationTopOfScreen = false;
    bool isReminderLocationMiddleOfScreen = false;
    bool isGDPRReminderAutoClose = false;
    float gdprAutoCloseTimer = 0.0f;
    float interstitialGlobalCoolDownNoConsentMultiplier = 1.0f;
    // Empty when none is set.
    std::string privacyPolicyLink;
};

// "idfaSettings": the tracking-permission prompt.
class QvIDFASettings : public SettingsGroup<QvIDFASettings> {
public:
    static void AddMappings(MappingBuilder<QvIDFASettings>& m);

    bool delayGDPRshow = false;
    bool enabled = true;
    bool showOnBoot = true;
    bool softForceAccept = true;
    bool showSoftMessage = true;
    bool useVorlaneStyleOnSoft = true;
    bool showOnOldOS = true;
};

}  // namespace QvGameSettings::GameSettings
